// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// An application file as the program writes it, typed here as UTF-8 with line feeds.

#include <string>
#include <string_view>

#include "app/application_file_texts.h"
#include "support/dos_text.h"

namespace reader_test {

using test::dosText;

// The banner as the program writes it, with CR LF.
inline std::string banner() {
    std::string out;
    for (const char* c = kApplicationBanner; *c; ++c)
        out += *c == '\n' ? "\r\n" : std::string(1, *c);
    return out;
}

// A Courier's file: 37 lines, the Warez line the 35th, the end line the 37th.
inline std::string courierFile() {
    return banner() + dosText(
                          "─═ C·O·U·R·I·E·R   A∙P∙P∙L∙I∙C∙A∙T∙I∙O∙N ═─\n"
                          ";  Date: 02/29/1992\n"
                          ";  Time: 23:59:59.99\n"
                          ";  System: 80286\n"
                          ";  KVX_APP_GEN v1.0\n"
                          "\n"
                          "Handle   :: Dr. Müller, \"ü\" \n"
                          "Real Name:: JOSÉ ∙ ÅNGSTRÖM\n"
                          "\n"
                          "Voice    :: (-99) 999-9999\n"
                          "Data     :: (0  ) 12 --999\n"
                          "\n"
                          "Past    Affiliations:: ]Razor 1911[\n"
                          "Present Affiliations:: \n"
                          "\n"
                          "Reason for Application::\n"
                          "1:[Fast boards, good ratios                       ]\n"
                          "2:[                                               ]\n"
                          "3:[  forty-seven characters fill the brackets: 47 ]\n"
                          "\n"
                          "Boards On::\n"
                          "1:[The Wall            ] [(212) 555-1234] [SYSOP          ]\n"
                          "2:[ ╔═╗ Box            ] [(1  ) 2  -3   ] [CO-SYSOP, NUP!!]\n"
                          "3:[                    ] [(0  ) 0  -0   ] [               ]\n"
                          "\n"
                          "Warez Access  :: 9 days\n"
                          "\n"
                          "─═ E·N·D   A∙P∙P∙L∙I∙C∙A∙T∙I∙O∙N ═─\n");
}

}  // namespace reader_test
