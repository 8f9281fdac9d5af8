// The classic report card: school, student and class blocks, the score table with a column per
// CASS percentage, the notes, the rating tables, the keys and the remarks with signatures.
import type { CardView } from '@tvh/common/reports/card/cardView';
import {
  cardFacts,
  classicRemarks,
  classicScoreTable,
  keyTables,
  ratingTables,
  schoolBlock,
  studentPicture,
  type Fact,
} from '@tvh/common/reports/card/cardSections';
import { CassNotes, KeyedTables, ScoresTable } from './CardParts';
import styles from './TerminalReportCard.module.css';

/** Facts whose value is one code, kept on one line. */
const WHOLE_VALUES = new Set(['Student Id']);

function Facts({ facts }: { facts: Fact[] }) {
  return (
    <dl className={styles.facts}>
      {facts.map(([label, value]) => (
        <div key={label} className={styles.fact}>
          <dt>{label}</dt>
          <dd className={WHOLE_VALUES.has(label) ? styles.whole : undefined}>{value}</dd>
        </div>
      ))}
    </dl>
  );
}

export function ClassicCard({ view }: { view: CardView }) {
  const head = schoolBlock(view);
  const facts = cardFacts(view);
  const picture = studentPicture(view);
  return (
    <article className={styles.card} data-layout="CLASSIC">
      {head.watermark ? (
        <img className={styles.watermark} src={head.watermark.src} alt="" data-role="watermark" />
      ) : null}
      {head.date ? <p className={styles.date}>{head.date}</p> : null}
      {head.title ? <p className={styles.cardTitle}>{head.title}</p> : null}

      <header className={styles.schoolBlock}>
        {head.logo ? <img className={styles.logo} src={head.logo.src} alt={head.logo.alt} /> : null}
        <div>
          <h2 className={styles.schoolName}>{head.name}</h2>
          {head.address ? <p>{head.address}</p> : null}
          {head.email ? <p>{head.email}</p> : null}
          {head.phone ? <p>{head.phone}</p> : null}
          <h3 className={styles.heading}>{head.heading}</h3>
        </div>
      </header>

      <section className={styles.blocks}>
        <Facts facts={facts.student} />
        {picture ? <img className={styles.picture} src={picture.src} alt={picture.alt} /> : null}
        <Facts facts={facts.standing} />
      </section>

      <ScoresTable table={classicScoreTable(view)} />
      <CassNotes view={view} />
      <KeyedTables tables={ratingTables(view)} />
      <KeyedTables tables={keyTables(view)} />

      <section className={styles.remarks}>
        {classicRemarks(view).map((block) => (
          <div key={block.title}>
            <h4>{block.title}</h4>
            <p>{block.text}</p>
            {block.caption ? (
              <div className={styles.stamps}>
                <span>{block.caption}</span>
                {block.pictures.map((p) => (
                  <img key={p.alt} className={styles.signature} src={p.src} alt={p.alt} />
                ))}
              </div>
            ) : (
              block.pictures.map((p) => (
                <img key={p.alt} className={styles.signature} src={p.src} alt={p.alt} />
              ))
            )}
          </div>
        ))}
      </section>
    </article>
  );
}
