#pragma once

#include "app/OhneBenutzer.h"

/** Nobody at the screen, and nothing printed. */
using StilleDialoge = OhneBenutzer;
