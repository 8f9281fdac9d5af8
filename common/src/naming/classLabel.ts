// How a class is named on every screen and document: "JSS 1 A", the class name and its section.

// Class-name abbreviations that stay in capitals however the name was typed ("jss 1" → "JSS 1").
const ABBREVIATIONS = new Set(['JSS', 'SSS', 'SS', 'JS', 'KG']);

const text = (v: unknown) => (v === null || v === undefined ? '' : String(v).trim());

/** A class name as entered, its abbreviation in capitals, title-cased when stored lower case. */
export function classNameText(name: unknown): string {
  const words = text(name).split(/\s+/).filter(Boolean);
  const allLower = words.every((w) => w === w.toLowerCase());
  return words
    .map((w) => {
      if (ABBREVIATIONS.has(w.toUpperCase())) return w.toUpperCase();
      return allLower ? w.charAt(0).toUpperCase() + w.slice(1) : w;
    })
    .join(' ');
}

/** A section as a short mark: "a", "Section A" and "- A" all read "A". */
export function sectionText(section: unknown): string {
  const mark = text(section)
    .replace(/^[-–—·\s]+/, '')
    .replace(/^section\s+/i, '')
    .trim();
  return mark.length <= 2 ? mark.toUpperCase() : mark;
}

/**
 * "JSS 1 A": the class name and the section; the name alone without a section, the section
 * alone without a name (where the class already shows beside it), "" for neither. `spelled`
 * gives "JSS 1 Section A", the form of a page's heading.
 */
export function classLabel(
  className: unknown,
  section?: unknown,
  { spelled = false }: { spelled?: boolean } = {},
): string {
  const name = classNameText(className);
  const mark = sectionText(section);
  if (!mark) return name;
  return [name, spelled ? `Section ${mark}` : mark].filter(Boolean).join(' ');
}
