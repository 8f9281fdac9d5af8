/**
 * A name that begins with these words: for a card named by all it shows (its heading, then the
 * rest), found by its heading without matching a longer one ("Week 1" is not "Week 15").
 */
export function leadingName(words: string): RegExp {
  const escaped = words.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');
  return new RegExp(`^${escaped}(\\s|$)`);
}
