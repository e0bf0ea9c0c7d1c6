/*
 * Joins a place and a message into one error line; pointer and qualifier share a segment, dropped
 * with its colon when both are empty.
 */
#include "engine/templates/TemplatePlace.h"

namespace Engine {

std::string TemplatePlace::Describe(std::string_view qualifier, std::string_view message) const {
  std::string text(file);
  text += ": ";
  std::string where(pointer);
  if (!qualifier.empty()) {
    if (!where.empty()) where += ' ';
    where += qualifier;
  }
  if (!where.empty()) {
    text += where;
    text += ": ";
  }
  text += message;
  text += includedFrom;
  return text;
}

}  // namespace Engine
