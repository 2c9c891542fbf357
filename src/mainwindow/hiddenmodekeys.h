#pragma once
// The words that switch the hidden modes by the job name are settings of the program, not built-in
// keys: section "Settings", "DeveloperJobName" (the developer mode when the job name equals it) and
// "DiagnosticKeyword" (the capacity diagnostic boxes when the job name contains it). Each defaults to
// the word the program has always used; an empty stored value switches that mode off.

#include "engine/jobcontext.h"

namespace dorvik::mainwindow {

engine::HiddenModeKeys readHiddenModeKeys();

} // namespace dorvik::mainwindow
