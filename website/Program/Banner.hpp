#pragma once
// What the program prints on standard output before it starts the web application.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// The banner's lines, without their line ends: the title, the port and the pages.
std::vector<std::string> banner_lines(int32_t port);

// Writes each line with its line end and flushes it at once, so that the whole banner
// is out before the web application writes its first line on standard error.
void write_banner(std::FILE* output, int32_t port);
