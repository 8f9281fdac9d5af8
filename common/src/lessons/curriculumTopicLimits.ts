// What a curriculum topic may hold, and how many an import takes at once: the server refuses
// past these on every path that adds or changes a topic (one at a time, a file's rows, a scheme's
// weeks), and the import dialog says so before anything is sent.

export const TOPIC_TITLE_MAX = 200;
export const TOPIC_OBJECTIVE_MAX = 1000;
export const TOPIC_IMPORT_ROWS_MAX = 5000;

const n = (count: number) => count.toLocaleString('en-GB');

/** Why a topic of this title and objective cannot be kept, or null. */
export function topicTextProblem(title: string, objective = ''): string | null {
  if (!title.trim()) return 'A topic needs a title.';
  if (title.length > TOPIC_TITLE_MAX)
    return `A topic title is at most ${n(TOPIC_TITLE_MAX)} characters; this one has ${n(title.length)}.`;
  if (objective.length > TOPIC_OBJECTIVE_MAX)
    return `A topic objective is at most ${n(TOPIC_OBJECTIVE_MAX)} characters; this one has ${n(objective.length)}.`;
  return null;
}

/** Why an import of this many rows is refused, or null. */
export function importRowsProblem(rows: number): string | null {
  return rows > TOPIC_IMPORT_ROWS_MAX
    ? `An import takes at most ${n(TOPIC_IMPORT_ROWS_MAX)} topics; this one has ${n(rows)}. Split the file and import each part.`
    : null;
}

/** Why the rows of an import cannot be imported, naming the first row at fault, or null. */
export function importProblem(
  rows: readonly { title: string; objective?: string }[],
): string | null {
  const tooMany = importRowsProblem(rows.length);
  if (tooMany) return tooMany;
  for (const [i, row] of rows.entries()) {
    const problem = topicTextProblem(row.title, row.objective ?? '');
    if (problem) return `Row ${i + 1}: ${problem}`;
  }
  return null;
}
