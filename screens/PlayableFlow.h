#pragma once
// The screens' name for the timeline-then helper, which lives with the UI
// components so the mode windows below the screens share it.
#include "ui/components/PlayableFlow.h"
