// What the administrator checks before importing: each parsed week as the topics it will add,
// and the texts that count and describe them.
import { isNonTeaching, isTopicColumnName } from './columnNames';
import { counted } from '@tvh/common/naming/counted';
import type { ParsedWeek } from './tableWeeks';

export interface ReviewTopic {
  strand: string | null;
  title: string;
  objective?: string;
}

export interface ReviewWeek {
  weekNumber: number;
  topics: ReviewTopic[];
}

export interface ImportWeek {
  weekNumber: number;
  topics: { strand: string | null; title: string; objective?: string }[];
}

/** A dash or a blank line in a cell says nothing. */
const saysSomething = (text: string) => !/^[\s\-–—]*$/.test(text);

function reviewWeekOf({ weekNumber, strands }: ParsedWeek): ReviewWeek {
  const topicColumn = strands.find(([label]) => isTopicColumnName(label));
  if (!topicColumn) {
    const topics = strands
      .filter(([, text]) => !isNonTeaching(text))
      .map(([label, text]) => ({ strand: label || null, title: text }));
    return { weekNumber, topics };
  }
  const [, title] = topicColumn;
  if (isNonTeaching(title)) return { weekNumber, topics: [] };
  const others = strands.filter(([label, text]) => label !== topicColumn[0] && saysSomething(text));
  const objective =
    others.length === 1
      ? others[0][1].trim()
      : others.map(([label, text]) => `${label}: ${text}`).join('\n');
  return { weekNumber, topics: [{ strand: null, title, ...(objective ? { objective } : {}) }] };
}

export const reviewWeeksOf = (weeks: ParsedWeek[]): ReviewWeek[] => weeks.map(reviewWeekOf);

export const topicCount = (weeks: ReviewWeek[]): number =>
  weeks.reduce((n, w) => n + w.topics.length, 0);

export const reviewHeading = (fileName: string, weeks: ReviewWeek[]): string =>
  `${fileName} — ${counted(topicCount(weeks), 'topic')} across ${counted(weeks.length, 'week')}`;

export const importButtonText = (weeks: ReviewWeek[]): string => {
  const n = topicCount(weeks);
  return `Import ${counted(n, 'Topic')}`;
};

/** "Table 2: weeks 1 to 6, starts with …" for the choice between a document's tables. */
export function tableChoiceText(index: number, weeks: ReviewWeek[]): string {
  const numbers = weeks.map((w) => w.weekNumber);
  const range = `Table ${index + 1}: weeks ${Math.min(...numbers)} to ${Math.max(...numbers)}`;
  const first = weeks.flatMap((w) => w.topics)[0];
  return first ? `${range}, starts with ${first.title.slice(0, 50)}` : range;
}

/** The weeks with topics, as the server takes them. */
export function importWeeksOf(weeks: ReviewWeek[]): ImportWeek[] {
  return weeks
    .filter((w) => w.topics.length > 0)
    .map((w) => ({
      weekNumber: w.weekNumber,
      topics: w.topics.map(({ strand, title, objective }) => {
        const kept = objective?.trim();
        return { strand, title: title.trim(), ...(kept ? { objective: kept } : {}) };
      }),
    }));
}
