// The header and cell texts the import recognises: which column holds the weeks, which holds the
// topic, and which cells are breaks and examinations rather than teaching.

const WEEK_COLUMN_NAMES = new Set([
  'week',
  'weeks',
  'wk',
  'wks',
  'week(s)',
  'week no',
  'week no.',
  'wk no',
  'wk no.',
]);

export const isWeekColumnName = (text: string): boolean =>
  WEEK_COLUMN_NAMES.has(text.trim().toLowerCase());

const TOPIC_COLUMN_NAMES = new Set(['topic', 'topics', 'topic(s)', 'title', 'topic/content']);
const TOPIC_SUB_TOPIC = /^topics?\s*\/\s*sub[ -]?topics?$/;

export function isTopicColumnName(label: string): boolean {
  const name = label.trim().toLowerCase();
  return TOPIC_COLUMN_NAMES.has(name) || TOPIC_SUB_TOPIC.test(name);
}

/** Breaks, examinations, revision and closing: cells that are no topic to teach. */
export function isNonTeaching(cell: string): boolean {
  const text = cell.trim().toLowerCase();
  return (
    text === '' ||
    /^mid[ -]?term (exam|break)/.test(text) ||
    text.startsWith('end of term exam') ||
    text === 'general revision' ||
    text.startsWith('revision') ||
    text === 'closing' ||
    text === '–' ||
    text === '-'
  );
}
