#pragma once
// The entry names of an open directory ("." and ".." left out). All traversals read the
// one handle, which only moves forward: once it is exhausted every traversal is empty.

#include <glib.h>

#include <memory>
#include <optional>
#include <string>

#include "../AdvanceTracker.hpp"
#include "../Enumerable.hpp"
#include "../EnumerableCategory.hpp"
#include "../EnumerableInfo.hpp"
#include "../Log.hpp"

namespace Quorvale::Generators {

class Directory final : public Enumerable<std::string> {
public:
    QUORVALE_TYPE("QuorvaleGeneratorsDirectory", Enumerable<std::string>)

    // Takes over `dir` and closes it when the sequence ends.
    explicit Directory(GDir* dir) : dir_(dir)
    {
        detail::require(dir != nullptr, "Quorvale::Generators::Directory::Directory", "dir != NULL");
    }

    // Reads one name ahead: merely creating a tracker consumes an entry.
    std::unique_ptr<Tracker<std::string>> get_tracker() override
    {
        return make_advance_tracker([self = shared_from(this)]() -> std::optional<std::string> {
            const gchar* name = self->dir_ ? g_dir_read_name(self->dir_.get()) : nullptr;
            if (!name)
                return std::nullopt;
            return std::string(name);
        });
    }

    std::optional<uint32_t> peek_count() override { return std::nullopt; }

    std::shared_ptr<EnumerableInfo> get_info() override
    {
        return EnumerableInfo::new_infer_ultimate(*this, EnumerableCategory::EXTERNAL);
    }

private:
    struct Close {
        void operator()(GDir* dir) const { g_dir_close(dir); }
    };
    std::unique_ptr<GDir, Close> dir_;
};

} // namespace Quorvale::Generators
