// The modern report card: a title badge, summary cards and one card per subject.
import type { CardView } from '@tvh/common/reports/card/cardView';
import { modernHead, modernSubjects, shortRemarks } from '@tvh/common/reports/card/cardSections';
import { CassNotes } from './CardParts';
import styles from './TerminalReportCard.module.css';

export function ModernCard({ view }: { view: CardView }) {
  const head = modernHead(view);
  return (
    <article className={styles.card} data-layout="MODERN">
      <span className={styles.badge}>{head.badge}</span>
      <h2 className={styles.schoolName}>{head.name}</h2>
      <p className={styles.byline}>{head.byline}</p>
      <div className={styles.summaries}>
        {head.summaries.map(([label, value]) => (
          <div key={label} className={styles.summary}>
            <span className={styles.summaryLabel}>{label}</span>
            <strong className={styles.summaryValue}>{value}</strong>
          </div>
        ))}
      </div>
      <h3 className={styles.heading}>Subjects</h3>
      <ul className={styles.subjectCards}>
        {modernSubjects(view).map((s) => (
          <li key={s.id} className={styles.subjectCard}>
            <span className={styles.subjectName}>{s.name}</span>
            <strong>{s.total}</strong>
            <span className={styles.muted}>{s.grade}</span>
          </li>
        ))}
      </ul>
      <CassNotes view={view} />
      {shortRemarks(view).map((r) => (
        <section key={r.title} className={styles.remarkBlock}>
          <h4>{r.title}</h4>
          <p>{r.text}</p>
        </section>
      ))}
    </article>
  );
}
