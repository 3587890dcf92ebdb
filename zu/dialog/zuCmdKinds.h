// The classes of the zuCmd family, one per kind of table row.
#pragma once
#include "zu/dialog/zuCmd.h"

// Label, Spacer, SmallLabel, and Icon (which draws its icon record).
class zuLabelCmd : public zuCmd {
public:
    using zuCmd::zuCmd;
    void Build() override;
    void SetItemString(const char* text) override;
    int DrawItem(int id, plat::DrawItemInfo* info) override;
    void InitControl() override;
    bool IsIcon() const;
};

// Text centred in a sunken box (status-bar fields).
class zuBoxedLabelCmd : public zuCmd {
public:
    static constexpr int bufferSize = 80;
    using zuCmd::zuCmd;
    void Build() override;
    void SetItemString(const char* text) override;
    int DrawItem(int id, plat::DrawItemInfo* info) override;
    void InitControl() override {}
    const std::string& Text() const { return text; }

private:
    std::string text;
};

// Push buttons, toggle buttons and the icon buttons.
class zuButtonCmd : public zuCmd {
public:
    using zuCmd::zuCmd;
    void Build() override;
    void OnNotify(int code, int extra) override;
    void RestoreValue() override;
    void RememberValue() override;
    void SetItemValue(int value, int how) override;
    void SetItemString(const char* text) override;
    int DrawItem(int id, plat::DrawItemInfo* info) override;
    void InitControl() override;
    bool HasValue() const override { return IsToggle(); }
    bool IsToggle() const;
};

class zuColorButtonCmd : public zuButtonCmd {
public:
    zuColorButtonCmd(zuCmdParent* owner, const CommandObject* row);
    void Build() override;
    void SetItemValue(int value, int how) override;
    int DrawItem(int id, plat::DrawItemInfo* info) override;
    plat::Color Color() const { return color; }

private:
    plat::Color color;
};

class zuColorLabelCmd : public zuLabelCmd {
public:
    zuColorLabelCmd(zuCmdParent* owner, const CommandObject* row);
    void SetItemValue(int value, int how) override;
    plat::Color Color() const { return color; }

private:
    plat::Color color;
};

// Check boxes and radio buttons: a value 0/1 kept by the library.
class zuCheckBoxCmd : public zuCmd {
public:
    using zuCmd::zuCmd;
    void Build() override;
    void OnNotify(int code, int extra) override;
    void RestoreValue() override;
    void RememberValue() override;
    void SetItemValue(int value, int how) override;
    void SetItemString(const char* text) override;
    void InitControl() override;
    bool HasValue() const override { return true; }

protected:
    void Check(int on);
};

// A radio button is exclusive among the radio buttons of its own dialog with the same frame.
class zuRadioButtonCmd : public zuCheckBoxCmd {
public:
    using zuCheckBoxCmd::zuCheckBoxCmd;
    void Build() override;
    void OnNotify(int code, int extra) override;
    void SetItemValue(int value, int how) override;

private:
    // Clears the checked button of the group; reports it when `report` is set.
    void ClearOthers(bool report);
};

// A list box; the value is the selected index, -1 for none.
class zuListCmd : public zuCmd {
public:
    zuListCmd(zuCmdParent* owner, const CommandObject* row) : zuCmd(owner, row), source(row) {}
    void Build() override;
    int GetItemValue(int id) override;
    void RestoreValue() override;
    void RememberValue() override;
    void SetItemValue(int value, int how) override;
    void OnNotify(int code, int extra) override;
    void InitControl() override;
    bool HasValue() const override { return true; }
    int Count() const { return int(strings.size()); }
    int Rows() const { return rows; }

protected:
    // Copies the strings of an array ending with null.
    void ReadStrings(const void* array);
    void Fill();
    void Select();
    int Characters() const;
    const CommandObject* source;      // the caller's row, read again only for ListReplaced
    std::vector<std::string> strings; // copies of the row's strings
    int rows = 8;
    int chars = 10;
};

class zuComboBoxCmd : public zuListCmd {
public:
    using zuListCmd::zuListCmd;
    void Build() override;
    void OnNotify(int code, int extra) override;
};

// An edit field with up/down arrows: a number in a range, or an index into a list of strings.
class zuSpinnerCmd : public zuCmd {
public:
    zuSpinnerCmd(zuCmdParent* owner, const CommandObject* row);
    void Build() override;
    void RestoreValue() override;
    void RememberValue() override;
    void SetItemValue(int value, int how) override;
    void SetItemString(const char* text) override;
    void OnNotify(int code, int extra) override;
    void InitControl() override;
    bool HasValue() const override { return true; }
    bool OwnsControl(int controlId) const override;
    int EditId() const { return editId; }
    int Min() const { return lo; }
    int Max() const { return hi; }

private:
    int Clamp(int v) const;
    void Step(int direction);
    void ShowValue();
    std::string Shown() const;
    std::vector<std::string> strings;
    bool textItems = false;
    int lo = 0, hi = 32767, step = 1;
    int editId = 0;
};

class zuSliderCmd : public zuCmd {
public:
    zuSliderCmd(zuCmdParent* owner, const CommandObject* row);
    void Build() override;
    void RestoreValue() override;
    void RememberValue() override;
    void SetItemValue(int value, int how) override;
    void OnNotify(int code, int extra) override;
    void InitControl() override;
    bool HasValue() const override { return true; }

private:
    void MoveTo(int v);
    int lo = 0, hi = 100;
};

class zuProgressCmd : public zuCmd {
public:
    zuProgressCmd(zuCmdParent* owner, const CommandObject* row);
    void Build() override;
    void SetItemValue(int value, int how) override;
    int DrawItem(int id, plat::DrawItemInfo* info) override;
    void OnNotify(int, int) override {}
    void InitControl() override {}

private:
    int lo = 0, hi = 100;
};

// Frames grow around their items; a ToggleFrame's value shows or hides it and its items.
class zuFrameCmd : public zuCmd {
public:
    using zuCmd::zuCmd;
    void Build() override;
    void SetItemValue(int value, int how) override;
    int DrawItem(int id, plat::DrawItemInfo* info) override;
    void OnNotify(int, int) override {}
    void InitControl() override;
    bool HasValue() const override { return Kind() == CmdKind::ToggleFrame; }
};

// Read-only multi-line text.
class zuTextCmd : public zuCmd {
public:
    using zuCmd::zuCmd;
    void Build() override;
    void SetItemString(const char* text) override;
    void OnNotify(int, int) override {}
    void InitControl() override;
    const std::string& Text() const { return text; }

private:
    std::string text;
};

// A one-line edit field. It holds any length; a limit set by the owner bounds what the user
// may type.
class zuTextInCmd : public zuCmd {
public:
    using zuCmd::zuCmd;
    void Build() override;
    void SetItemString(const char* text) override;
    void OnNotify(int code, int extra) override;
    void InitControl() override;
    void RememberValue() override;
    void RestoreValue() override;
    const std::string& Text() const { return text; }
    // The most characters the field takes (0: no limit).
    void SetLimit(int characters);
    int Limit() const { return limit; }

private:
    std::string text;
    std::string rememberedText;
    int limit = 0;
};
