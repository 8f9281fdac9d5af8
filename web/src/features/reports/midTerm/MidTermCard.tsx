// One mid-term report on the administrators' screen: a head that opens and closes the body,
// and in the body the report's figures, the parents' comment, its history and its status move.
import { ChevronDown, ChevronRight } from 'lucide-react';
import { useState } from 'react';
import { KitButton, KitTextArea } from '@/ui/kit';
import { RecordHistoryButton } from '@/ui/ledger/RecordHistoryButton';
import { displayName } from '@tvh/common/naming/personName';
import { titleCase } from '@tvh/common/naming/textCase';
import { MID_TERM_MOVES } from './useMidTermActions';
import { looseJson, shortDate, textOf, type WeeklyReport } from '../weekly/weeklyReportRecord';
import { MidTermCardBody } from './MidTermCardBody';
import { MidTermStatusChip } from './MidTermStatusChip';
import styles from './MidTermCard.module.css';

type Loose = Record<string, unknown>;

const objectOf = (v: unknown): Loose => {
  const x = looseJson(v);
  return x && typeof x === 'object' && !Array.isArray(x) ? (x as Loose) : {};
};

/** "<class name> <section> · <term name>", and " · <start>–<end>" when the period is known. */
export function midTermPlaceLine(report: WeeklyReport): string {
  const section = objectOf(report.class);
  const cls = objectOf(section.class);
  const className = [
    textOf(cls.name) ? titleCase(textOf(cls.name), true) : '',
    textOf(section.section),
  ]
    .filter(Boolean)
    .join(' ');
  const termName = textOf(objectOf(report.term).name);
  const start = report.midtermPeriodStart;
  const end = report.midtermPeriodEnd;
  const period = start && end ? `${shortDate(start)}–${shortDate(end)}` : '';
  return [className, termName, period].filter(Boolean).join(' · ');
}

export const studentNameOfReport = (report: WeeklyReport) =>
  displayName(report.student) || 'Unknown student';

export interface MidTermCardProps {
  report: WeeklyReport;
  online: boolean;
  busy: boolean;
  onMove: (report: WeeklyReport) => void;
  onSaveComment: (report: WeeklyReport, comments: string) => void;
}

export function MidTermCard({ report, online, busy, onMove, onSaveComment }: MidTermCardProps) {
  const [open, setOpen] = useState(false);
  const [comment, setComment] = useState(textOf(report.parentComments));
  const name = studentNameOfReport(report);
  const move = MID_TERM_MOVES[report.status];
  const offlineTitle = online ? undefined : 'Needs a connection';
  return (
    <li className={styles.card} aria-label={`Mid-term report of ${name}`}>
      <button
        type="button"
        className={styles.head}
        aria-expanded={open}
        onClick={() => setOpen((o) => !o)}
      >
        {open ? <ChevronDown size={16} aria-hidden /> : <ChevronRight size={16} aria-hidden />}
        <span className={styles.who}>
          <strong>{name}</strong>
          <span className={styles.place}>{midTermPlaceLine(report)}</span>
        </span>
        <MidTermStatusChip status={report.status} />
      </button>
      {open ? (
        <div className={styles.open}>
          <MidTermCardBody report={report} />
          <div className={styles.comment}>
            <KitTextArea
              aria-label={`Parent comment on the report of ${name}`}
              rows={2}
              maxLength={2000}
              placeholder="Parent comment…"
              value={comment}
              onChange={(e) => setComment(e.target.value)}
            />
            <KitButton
              kind="ghost"
              busy={busy}
              disabled={!online}
              title={offlineTitle}
              onClick={() => onSaveComment(report, comment)}
            >
              Save comment
            </KitButton>
          </div>
          <div className={styles.actions}>
            <RecordHistoryButton
              model="MidTermReport"
              id={report.id}
              title="History of this report"
            />
            {move ? (
              <KitButton
                busy={busy}
                disabled={!online}
                title={offlineTitle}
                onClick={() => onMove(report)}
              >
                {move.label}
              </KitButton>
            ) : null}
          </div>
        </div>
      ) : null}
    </li>
  );
}
