#pragma once

#include "game/UI/SomeForm.h"
