#pragma once
// The pacemaker editors' tests use the editors' common fixture.
#include "testtypes/EditorFixture.h"

namespace vandrel::testing {

template <class Editor, class Config>
using PacerEditorFixture = EditorFixture<Editor, Config>;

}  // namespace vandrel::testing
