/*
 * Gives editor tests a recorder for the editor's notices and a name lookup over its nested
 * controls. SetUp makes a fresh configuration, an editor already created through EnsureCreated,
 * and a new RecordingCallBack. Nothing reaches the editor until the test calls Open, so controls
 * can be looked up or a snapshot function set first. Get and Choose then act on the controls by
 * name, the way the operator would.
 */
#pragma once
// The editors' tests: an editor on a configuration, a callback that records every notice
// together with the configuration as it stood, and the controls by name.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/ICallBack.h"
#include "platform/ui/ControlCollection.h"
#include "platform/ui/MessageLoop.h"
#include "testtypes/TestTypeFixture.h"

namespace vandrel::testing {

class RecordingCallBack : public tessig::ICallBack {
public:
    void Notify(const std::string& event, const com::VariantArray&) override {
        events.push_back(event);
        // A state is recorded only while snapshot is set, so states lines up with events only if
        // snapshot was set before the first notice.
        if (snapshot) states.push_back(snapshot());
    }
    std::vector<std::string> events;
    std::function<std::string()> snapshot;
    std::vector<std::string> states;
};

inline std::shared_ptr<ui::Control> FindControl(ui::ControlCollection& controls, const std::string& name) {
    for (const auto& control : controls.Items()) {
        if (control->Name() == name) return control;
        // The search goes depth-first in Items order, so a match inside an earlier control wins
        // over a later sibling of the same name.
        if (auto found = FindControl(control->Controls(), name)) return found;
    }
    return nullptr;
}

template <class Editor, class Config>
class EditorFixture : public TestTypeFixture {
protected:
    void SetUp() override {
        TestTypeFixture::SetUp();
        config = std::make_shared<Config>();
        editor = std::make_shared<Editor>();
        editor->EnsureCreated();
        callBack = std::make_shared<RecordingCallBack>();
    }
    void Open() {
        // The callback is attached before Initialize, so any notice that Initialize itself raises
        // is recorded too.
        editor->SetCallBack(callBack);
        editor->Initialize(com::Variant(std::static_pointer_cast<com::Object>(config)));
    }
    template <class T>
    std::shared_ptr<T> Get(const std::string& name) {
        auto control = std::dynamic_pointer_cast<T>(FindControl(editor->Controls(), name));
        // A missing name or a control of another type fails the test but still returns null, so
        // callers must check the result before using it.
        EXPECT_TRUE(control) << name;
        return control;
    }
    // Chooses the entry of that text, as the operator does.
    template <class List>
    void Choose(const std::shared_ptr<List>& list, const std::string& text) {
        for (int32_t i = 0; i < list->ListCount(); ++i)
            if (list->List(i) == text) {
                list->SetListIndex(i);
                return;
            }
        // When no entry has the text, a failure is recorded and the list's index is left as it
        // was.
        ADD_FAILURE() << "no entry " << text;
    }

    std::shared_ptr<Config> config;
    std::shared_ptr<Editor> editor;
    std::shared_ptr<RecordingCallBack> callBack;
};

}  // namespace vandrel::testing
