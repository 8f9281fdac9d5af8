// The rows of the bulk topic import: one topic a line, "title, objective". The first comma
// splits a line and quotes are plain characters, so a line is never read two ways.

export interface BulkTopicRow {
  title: string;
  objective?: string;
}

export function bulkTopicRows(text: string): BulkTopicRow[] {
  const lines = text
    .split(/\r?\n/)
    .map((line) => line.trim())
    .filter(Boolean);
  if (lines.length && /^title\b/i.test(lines[0])) lines.shift();
  return lines
    .map((line) => {
      const comma = line.indexOf(',');
      if (comma < 0) return { title: line };
      const title = line.slice(0, comma).trim();
      const objective = line.slice(comma + 1).trim();
      return objective ? { title, objective } : { title };
    })
    .filter((row) => row.title);
}
