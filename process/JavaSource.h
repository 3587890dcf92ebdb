// What the IDE reads from a Java source itself: the package it declares.
#pragma once
#include <string>

// The name in the file's package declaration ("com.acme.app"), or empty when it declares none
// or cannot be read. Only the start of the file is read: the declaration precedes everything
// but comments.
std::string javaPackageOf(const std::string& path);
// The same over text in memory.
std::string javaPackageIn(const std::string& text);
