/*
 * Looks a field up by its exact key; the name table must keep the enumeration's order, since the
 * index found becomes the field.
 */
#include "elements/full_set.h"

std::optional<FullSetField> full_set_field_named(std::string_view name) {
  for (std::size_t i = 0; i < FULL_SET_FIELD_COUNT; ++i) {
    if (FULL_SET_FIELD_NAMES[i] == name) return static_cast<FullSetField>(i);
  }
  return std::nullopt;
}
