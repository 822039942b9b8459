#pragma once
// The pacemaker editors' tests use the editors' common fixture.
#include "testtypes/EditorFixture.h"
