#pragma once
// The configuration folder: where the scrambled record, the per-machine values and the site
// settings live. It stands in for the system directory of the terminal PC.

#include <QString>

namespace kt {

// $KT_CONFIG_DIR when set and not empty, else /etc/knit-terminal; never with a trailing slash.
// There is no length limit: a long folder path works as well as a short one.
QString GetSystemDir();

}  // namespace kt
