// The question for the layout of an observation file, in both editions.
#pragma once
#include <initializer_list>
#include <string_view>

// Shows the legend of the minimum types and the lines that name the layouts, then reads
// the answer into layout. True when it names one of the layouts 0 to last; otherwise the
// console shows the message unknown (which names them), and no file has been touched.
bool ask_layout(std::initializer_list<std::string_view> layouts, const int &last,
                std::string_view unknown, double &layout);
