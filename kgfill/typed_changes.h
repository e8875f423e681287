#pragma once

#include <QObject>

#include "kgfill/entry_form.h"

namespace inspection::kgfill {

// Whether the form holds changes nobody has saved: anything typed or picked in it since the
// record was last loaded into it or saved from it. The commands that load or save forget the
// changes; a change the commands make themselves while loading is forgotten with them.
class TypedChanges : public QObject {
public:
    explicit TypedChanges(const EntryForm& form);

    bool any() const { return changed_; }
    void forget() { changed_ = false; }

private:
    void note() { changed_ = true; }

    bool changed_ = false;
};

}  // namespace inspection::kgfill
