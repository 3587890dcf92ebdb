// The tool bar's 16 x 16 icons, drawn as rows of palette letters and packed once on first use.
#include "shell/tavoIcons.h"

#include <array>
#include <cstring>
#include <map>
#include <vector>

#include "shell/tavoIds.h"

namespace {

// '.' is the transparent colour: every picture keeps it in its bottom-left pixel.
constexpr const char* paletteLetters = ".kwrgbyodcnl";
// Row n is the colour of the letter at index n of paletteLetters, so the two lists are one table
// in two halves. A new colour goes at the end of both; an insertion into one alone would shift the
// colours behind it. Row 0 has to stay the transparent one, since Pack also falls back to index 0.
constexpr unsigned char paletteRgb[][3] = {
    {255, 0, 255},   // . transparent
    {0, 0, 0},       // k black
    {255, 255, 255}, // w white
    {200, 30, 30},   // r red
    {20, 150, 40},   // g green
    {40, 80, 200},   // b blue
    {240, 200, 40},  // y yellow
    {128, 128, 128}, // o grey
    {20, 30, 110},   // d dark blue
    {90, 200, 230},  // c cyan
    {140, 80, 30},   // n brown
    {200, 200, 200}, // l light grey
};

using Picture = std::array<const char*, 16>;

// A picture is sixteen strings of sixteen letters, top row first. std::array fills rows left out
// with null pointers and Pack reads each row without a check, so both the row count and the row
// length must be exact.
const Picture newPicture = {
    "..kkkkkkkkk.....", "..kwwwwwwwkk....", "..kwwwwwwwkwk...", "..kwwwwwwwkkkk..",
    "..kwwwwwwwwwwk..", "..kwwwwwwwwwwk..", "..kwwwwwwwwwwk..", "..kwwwwwwwwwwk..",
    "..kwwwwwwwwwwk..", "..kwwwwwwwwwwk..", "..kwwwwwwwwwwk..", "..kwwwwwwwwwwk..",
    "..kwwwwwwwwwwk..", "..kwwwwwwwwwwk..", "..kkkkkkkkkkkk..", "................",
};
const Picture openPicture = {
    "................", "................", "..kkkk..........", ".kyyyyk.........",
    ".kyyyyykkkkkkk..", ".kyyyyyyyyyyyk..", ".kyykkkkkkkkkkkk", ".kyknyyyyyyyyyyk",
    ".kykyyyyyyyyyynk", ".kknyyyyyyyyyk..", ".kkyyyyyyyyyynk.", ".knyyyyyyyyyyk..",
    ".kkkkkkkkkkkkk..", "................", "................", "................",
};
const Picture savePicture = {
    "................", ".kkkkkkkkkkkkkk.", ".kbkwwwwwwwwkbk.", ".kbkwwwwwwwwkbk.",
    ".kbkwwwwwwwwkbk.", ".kbkwwwwwwwwkbk.", ".kbbkkkkkkkkbbk.", ".kbbbbbbbbbbbbk.",
    ".kbbkkkkkkkkbbk.", ".kbbkllkkkkkbbk.", ".kbbkllkkkkkbbk.", ".kbbkllkkkkkbbk.",
    ".kbbkkkkkkkkbbk.", ".kkkkkkkkkkkkkk.", "................", "................",
};
const Picture projectPicture = {
    "................", "......kkkkkkkk..", "......kccccccck.", "....kkkkkkkkkck.",
    "....kccccccckck.", "..kkkkkkkkkckck.", "..kwwwwwwwkckck.", "..kwkkkkkwkckck.",
    "..kwwwwwwwkckk..", "..kwkkkkkwkck...", "..kwwwwwwwkk....", "..kwkkkkkwk.....",
    "..kwwwwwwwk.....", "..kkkkkkkkk.....", "................", "................",
};
const Picture undoPicture = {
    "................", "................", "....k...........", "...kk...........",
    "..kbkkkkkkk.....", ".kbbbbbbbbbk....", "..kbkkkkkkbbk...", "...kk.....kbbk..",
    "....k......kbk..", "...........kbk..", "...........kbk..", "..........kbbk..",
    "......kkkkkbbk..", "......kbbbbbk...", "......kkkkkk....", "................",
};
const Picture findPicture = {
    "................", "....kkkk........", "...kwwwwk.......", "..kwcwwwwk......",
    "..kwcwwwwk......", "..kwwwwwwk......", "..kwwwwwwk......", "...kwwwwk.......",
    "....kkkkkk......", "........kkk.....", ".........kkk....", "..........kkk...",
    "...........kkk..", "............kk..", "................", "................",
};
// The lens is that of findPicture, with a green arrow laid over the end of the handle; a change to
// the lens has to be made in both.
const Picture findNextPicture = {
    "................", "....kkkk........", "...kwwwwk.......", "..kwcwwwwk......",
    "..kwcwwwwk......", "..kwwwwwwk......", "..kwwwwwwk......", "...kwwwwk.......",
    "....kkkkkk......", "........kkk.gg..", ".........kkkggg.", "..........gggggg",
    "...........kggg.", "............gg..", "................", "................",
};
const Picture replacePicture = {
    "................", "..kkk...........", ".kk.kk..........", ".kk.kk..........",
    ".kkkkk....r.....", ".kk.kk....rr....", ".kk.kk.rrrrrr...", ".......rrrrrrr..",
    ".......rrrrrr...", "..........rr....", "..........r.bbbb", "............bb.b",
    "............bbbb", "............bb.b", "............bbbb", "................",
};
const Picture tilePicture = {
    "................", ".kkkkkkkkkkkkkk.", ".kddddddddddddk.", ".kwwwwwwwwwwwwk.",
    ".kwkkkkkkwwwwwk.", ".kwwwwwwwwwwwwk.", ".kkkkkkkkkkkkkk.", "................",
    ".kkkkkkk.kkkkkk.", ".kdddddk.kddddk.", ".kwwwwwk.kwwwwk.", ".kwkkkwk.kwkkwk.",
    ".kwwwwwk.kwwwwk.", ".kwkkwwk.kwkwwk.", ".kkkkkkk.kkkkkk.", "................",
};
const Picture tool1Picture = {
    "................", "..oo............", ".oloo...........", ".ol.oo..........",
    "..oo.oo.........", "...oolloo.......", "....oolloo......", ".....oolloo.....",
    "......oollooo...", ".......ooll.....", "........oo.k....", "..........kk....",
    "...........k....", "...........k....", "..........kkk...", "................",
};
// The same wrench as tool1Picture, with a 2 in place of the 1 in the lower right corner.
const Picture tool2Picture = {
    "................", "..oo............", ".oloo...........", ".ol.oo..........",
    "..oo.oo.........", "...oolloo.......", "....oolloo......", ".....oolloo.....",
    "......oollooo...", ".......ooll.....", "........oo.kk...", "..........k..k..",
    ".............k..", "............k...", "..........kkkk..", "................",
};
const Picture makePicture = {
    "................", "................", ".kkkkkkkkkkkkkk.", ".krrrrrkrrrrrrk.",
    ".kkkkkkkkkkkkkk.", ".krrkrrrrrrkrrk.", ".kkkkkkkkkkkkkk.", ".krrrrrkrrrrrrk.",
    ".kkkkkkkkkkkkkk.", ".krrkrrrrrrkrrk.", ".kkkkkkkkkkkkkk.", ".krrrrrkrrrrrrk.",
    ".kkkkkkkkkkkkkk.", "................", "................", "................",
};
const Picture debugPicture = {
    "................", ".....k....k.....", "......k..k......", "....kkkkkkkk....",
    "k..kggggggggk..k", ".k.kgkggggkgk.k.", "..kgggggggggggk.", "kkkgggkkkkgggkkk",
    "..kgggggggggggk.", ".k.kggggggggk.k.", "k..kgggkkgggk..k", "....kggggggk....",
    ".....kkkkkk.....", "................", "................", "................",
};
const Picture runPicture = {
    "................", "...kk...........", "...kgk..........", "...kggk.........",
    "...kgggk........", "...kggggk.......", "...kgggggk......", "...kggggggk.....",
    "...kggggggk.....", "...kgggggk......", "...kggggk.......", "...kgggk........",
    "...kggk.........", "...kgk..........", "...kk...........", "................",
};

// Depth 8 data: the last palette index, the palette, then one index a pixel.
std::vector<unsigned char> Pack(const Picture& rows) {
    // Twelve rows at present. The count and the indices each go into a single byte, which limits
    // the palette to 256 colours.
    constexpr size_t colours = sizeof paletteRgb / sizeof paletteRgb[0];
    // The braces matter: they make a vector of one byte with the value 11. Parentheses would make
    // eleven zero bytes instead.
    std::vector<unsigned char> data{static_cast<unsigned char>(colours - 1)};
    for (const auto& rgb : paletteRgb)
        data.insert(data.end(), rgb, rgb + 3);
    // Pixels go in row by row from the top, left to right, without padding. With twelve colours
    // the whole is 1 + 36 + 256 = 293 bytes.
    for (const char* row : rows)
        for (int x = 0; x < 16; ++x) {
            // The distance from the start of the letters is the palette index: 'g' is found at 4,
            // and row 4 of paletteRgb is green. A letter that is not in the list becomes 0,
            // transparent, and raises no error.
            const char* at = std::strchr(paletteLetters, row[x]);
            data.push_back(static_cast<unsigned char>(at ? at - paletteLetters : 0));
        }
    return data;
}

// The icon is made from a pointer into data, so the two are kept together. Members are destroyed
// in reverse order, so the icon goes before the bytes it was given.
struct PackedIcon {
    std::vector<unsigned char> data;
    zuIcon icon;
};

std::map<int, PackedIcon>& Icons() {
    // The lambda runs once, at the first call, and later calls return the same map. Nothing adds
    // to it or changes it afterwards, which keeps the icon addresses handed out by tavoToolIcon
    // valid.
    static std::map<int, PackedIcon> icons = [] {
        // Ties command ids to pictures. Of the tool commands just the first two have one; another
        // command gets its icon by a row here and a picture above.
        const std::pair<int, const Picture*> pictures[] = {
            {cmdNew, &newPicture},
            {cmdOpen, &openPicture},
            {cmdSave, &savePicture},
            {cmdProjectOpen, &projectPicture},
            {cmdUndo, &undoPicture},
            {cmdEdFind, &findPicture},
            {cmdEdFindNext, &findNextPicture},
            {cmdEdReplace, &replacePicture},
            {cmdTileConsole, &tilePicture},
            {cmdTool1, &tool1Picture},
            {cmdTool1 + 1, &tool2Picture},
            {cmdMake, &makePicture},
            {cmdStartDebugger, &debugPicture},
            {cmdRunProject, &runPicture},
        };
        std::map<int, PackedIcon> m;
        for (const auto& [id, picture] : pictures) {
            // The entry is created in the map first and filled in place. Building it in a local
            // and copying it in would give the copy's data a new buffer, while the icon had been
            // made with the address of the old one.
            PackedIcon& p = m[id];
            p.data = Pack(*picture);
            p.icon = zuIcon(1, 16, 16, 8, p.data.data(), p.data.size());
        }
        // Map entries do not move when others are added or when the map itself is moved out, so
        // the pointers taken above still hold after the return.
        return m;
    }();
    return icons;
}

} // namespace

// The pointer refers into the static map: the caller must not delete it and may keep it while the
// program runs. The lookup uses find, because operator[] would add an empty icon for an unknown id
// and return that instead of null.
const zuIcon* tavoToolIcon(int id) {
    auto& icons = Icons();
    auto it = icons.find(id);
    return it == icons.end() ? nullptr : &it->second.icon;
}
