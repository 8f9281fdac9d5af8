// Week cells as schools write them: "Wk 1", "2.", "3 & 4", "5–7".

/**
 * No term runs longer than a year: a wider range is a mistyped cell, and taking it at its word
 * would fill the review with thousands of copies of one row.
 */
export const MAX_WEEK_SPAN = 53;

/** The label without a leading "week"/"wk" and one trailing full stop. */
export function bareWeekLabel(raw: string): string {
  return raw
    .trim()
    .replace(/^(?:week|wk)\s*/i, '')
    .replace(/\.$/, '')
    .trim();
}

/** The weeks a table's week cell covers; none when the cell is not a week. */
export function weekNumbersOf(raw: string): number[] {
  const label = bareWeekLabel(raw);
  if (/^\d+$/.test(label)) return [Number(label)];
  const pair = /^(\d+)\s*(?:&|,|and)\s*(\d+)$/i.exec(label);
  if (pair) return [Number(pair[1]), Number(pair[2])];
  const range = /^(\d+)\s*[–-]\s*(\d+)$/.exec(label);
  if (!range) return [];
  const first = Number(range[1]);
  const last = Number(range[2]);
  if (last < first || last - first >= MAX_WEEK_SPAN) return [];
  return Array.from({ length: last - first + 1 }, (_, i) => first + i);
}

/**
 * A week cell rebuilt from a PDF line: one or two numbers of one or two digits. Two numbers are
 * always written as a range, whatever joined them.
 */
export function pdfWeekLabel(raw: string): string | null {
  const label = bareWeekLabel(raw);
  if (/^\d{1,2}$/.test(label)) return label;
  const pair = /^(\d{1,2})\s*(?:–|—|-|&|,|and|to)\s*(\d{1,2})$/i.exec(label);
  if (!pair || Number(pair[2]) < Number(pair[1])) return null;
  return `${pair[1]}-${pair[2]}`;
}
