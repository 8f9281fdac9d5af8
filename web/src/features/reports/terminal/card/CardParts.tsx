// Pieces every layout of the report card shares: the CASS notes, the behavioural note's
// switch, and the rating tables of the classic card.
import {
  EXTRACURRICULAR,
  RATING_GROUPS,
  traitLabel,
} from '../../../../ui/reportRatings/ratingTraits';
import { titleCase } from '../../../../ui/naming/textCase';
import type { CardView } from './cardView';
import styles from './TerminalReportCard.module.css';

type Loose = Record<string, unknown>;
const obj = (v: unknown): Loose => (v && typeof v === 'object' ? (v as Loose) : {});

export function CassNotes({ view }: { view: CardView }) {
  if (!view.notes.length) return null;
  return (
    <div className={styles.notes}>
      {view.notes.map((n) => (
        <p key={n.text} className={n.warn ? styles.warnNote : styles.note}>
          {n.text}
        </p>
      ))}
    </div>
  );
}

/** The note shows unless the school switched it off (under either spelling of the key). */
export const showsBehaviouralNote = (view: CardView) =>
  view.shows('remarksSettings', 'showBehavioralNote');

const SECTIONS = [
  { title: 'Affective Areas', field: 'affectiveAreas', settings: 'affectiveAreasSettings' },
  { title: 'Cognitive Skills', field: 'cognitiveSkills', settings: 'cognitiveSkillsSettings' },
  {
    title: 'Extracurricular Activities',
    field: 'extracurricularActivities',
    settings: 'extracurricularActivitiesSettings',
  },
  {
    title: 'Psychomotor Skills',
    field: 'psychomotorSkills',
    settings: 'psychomotorSkillsSettings',
  },
] as const;

const keysOf = (field: string): readonly string[] =>
  RATING_GROUPS.find((g) => g.key === field)?.traits ?? EXTRACURRICULAR.map((a) => a.key as string);

const capital = (key: string) => key.charAt(0).toUpperCase() + key.slice(1);

export function RatingTables({ view }: { view: CardView }) {
  return (
    <div className={styles.ratingGrid}>
      {SECTIONS.map((section) => {
        const values = obj(view.report[section.field]);
        const keys = keysOf(section.field).filter((k) =>
          view.shows(section.settings, `show${capital(k)}`),
        );
        if (!keys.length) return null;
        return (
          <table key={section.field} className={styles.smallTable}>
            <caption>{section.title}</caption>
            <tbody>
              {keys.map((k) => {
                const v = values[k];
                return (
                  <tr key={k}>
                    <th scope="row">{traitLabel(k)}</th>
                    <td>
                      {v === null || v === undefined || v === ''
                        ? '—'
                        : typeof v === 'string'
                          ? titleCase(v)
                          : String(v)}
                    </td>
                  </tr>
                );
              })}
            </tbody>
          </table>
        );
      })}
    </div>
  );
}

/** Rows of a two-or-more-column table kept in the preferences ([key, description]). */
export function KeyTable({ title, rows }: { title: string; rows: unknown }) {
  const lines = (Array.isArray(rows) ? rows : []).filter(Array.isArray) as unknown[][];
  if (!lines.length) return null;
  return (
    <table className={styles.smallTable}>
      <caption>{title}</caption>
      <tbody>
        {lines.map((row, i) => (
          <tr key={i}>
            {row.map((cell, j) =>
              j === 0 ? <th key={j}>{String(cell)}</th> : <td key={j}>{String(cell)}</td>,
            )}
          </tr>
        ))}
      </tbody>
    </table>
  );
}
