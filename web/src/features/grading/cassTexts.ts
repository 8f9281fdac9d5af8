// The Scores page's sentences that depend on counts.
import { nounFor } from '@tvh/common/naming/counted';
import { titleCase } from '@tvh/common/naming/textCase';

/** The toast after a fill: what was filled from what, and what was left and why. */
export function fillSummary(counts: {
  filled: number;
  left: number;
  skipped: number;
  assignments: number;
  componentName: string;
}): string {
  const name = counts.componentName.trim() ? titleCase(counts.componentName) : 'score';
  let text =
    `Filled ${counts.filled} ${nounFor(counts.filled, "student's", "students'")} ${name}` +
    ` from ${counts.assignments} ${nounFor(counts.assignments, 'assignment', 'assignments')}.` +
    ' Check the scores, then Save.';
  if (counts.left > 0)
    text += ` ${counts.left} left as they were (test score or published report).`;
  if (counts.skipped > 0) text += ` ${counts.skipped} had no marks to use.`;
  return text;
}

export function publishedNotice(count: number): string {
  return count === 1
    ? "1 student's terminal report is published, so their grades can't be changed."
    : `${count} students' terminal reports are published, so their grades can't be changed.`;
}
