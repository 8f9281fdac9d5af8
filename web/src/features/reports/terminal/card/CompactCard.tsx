// The compact report card: two lines of who and how, one short table and the remarks.
import type { CardView } from '@tvh/common/reports/card/cardView';
import {
  compactByline,
  compactScoreTable,
  compactTitle,
  shortRemarks,
} from '@tvh/common/reports/card/cardSections';
import { CassNotes, ScoresTable } from './CardParts';
import styles from './TerminalReportCard.module.css';

const SHORT_TITLES: Record<string, string> = {
  'Academic Summary': 'Summary',
  'Behavioural Note': 'Behaviour',
};

export function CompactCard({ view }: { view: CardView }) {
  return (
    <article className={styles.card} data-layout="COMPACT">
      <h2 className={styles.compactTitle}>{compactTitle(view)}</h2>
      <p className={styles.byline}>{compactByline(view)}</p>
      <ScoresTable table={compactScoreTable(view)} />
      <CassNotes view={view} />
      {shortRemarks(view).map((r) => (
        <p key={r.title}>{`${SHORT_TITLES[r.title]}: ${r.text}`}</p>
      ))}
    </article>
  );
}
