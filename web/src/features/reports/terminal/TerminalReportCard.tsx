// One terminal report on the administrators' list: a head that opens the body, the body's
// figures, and the status moves the report's status allows.
import { ShieldAlert } from 'lucide-react';
import { Link } from 'react-router-dom';
import { KitBadge, KitButton, type KitBadgeTone } from '@/ui/kit';
import { formatDate } from '@tvh/common/dates/formatDate';
import { useLoadFromDB } from '@/ui/data/useLoadFromDB';
import { RecordHistoryButton } from '@/ui/ledger/RecordHistoryButton';
import { displayName } from '@tvh/common/naming/personName';
import { titleCase } from '@tvh/common/naming/textCase';
import { WhoHasSeenIt } from '@/ui/parentSignals';
import {
  attendanceLine,
  CHECKING_NOT_ENTERED,
  notEnteredText,
  statsLine,
  subjectLines,
  type NotEnteredItem,
} from './terminalTexts';
import styles from './TerminalReports.module.css';

type Loose = Record<string, unknown>;

export type TerminalMove = 'submit' | 'publish' | 'acknowledge';

const STATUS_TONES: Record<string, KitBadgeTone> = {
  AUTO_GENERATED: 'muted',
  DRAFT: 'muted',
  SUBMITTED: 'info',
  REVIEWED: 'warn',
  ACKNOWLEDGED: 'ok',
};

const SEVERITY_TONES: Record<string, KitBadgeTone> = {
  MINOR: 'muted',
  MODERATE: 'warn',
  MAJOR: 'bad',
  SEVERE: 'bad',
};

const obj = (v: unknown): Loose => (v && typeof v === 'object' ? (v as Loose) : {});
const list = (v: unknown): unknown[] => (Array.isArray(v) ? v : []);

/** "<class name> <section> · <term name>" with " · Position <p>" when placed. */
export function reportPlaceLine(report: Loose): string {
  const section = obj(report.class);
  const className = [obj(section.class).name, section.section]
    .filter((p) => p !== undefined && p !== null && p !== '')
    .join(' ');
  const term = obj(report.term).name;
  const parts = [className, term].filter(Boolean).map(String);
  const position = report.position;
  if (position !== null && position !== undefined && position !== '')
    parts.push(`Position ${String(position)}`);
  return parts.join(' · ');
}

interface DisciplineRecord extends Loose {
  id: string;
  date?: string | null;
  title?: string | null;
  severity?: string | null;
  status?: string | null;
}

/** The term's disciplinary records of the student, as this computer holds them. */
function DisciplineList({ studentId, termId }: { studentId: string; termId: string }) {
  const records = useLoadFromDB<DisciplineRecord>({
    store: 'disciplinary_records',
    filters: { studentId, termId },
    orderBy: 'date DESC',
    pageSize: 50,
    enabled: !!studentId && !!termId,
  });
  if (!records.items.length) return null;
  return (
    <>
      <h3 className={styles.sectionTitle}>Disciplinary records</h3>
      <ul className={styles.records}>
        {records.items.map((r) => (
          <li key={r.id} className={styles.record}>
            <KitBadge tone={SEVERITY_TONES[String(r.severity).toUpperCase()] ?? 'muted'}>
              {titleCase(r.severity ?? 'MINOR')}
            </KitBadge>
            <span>{r.title ?? ''}</span>
            <span className={styles.muted}>
              {[r.date ? formatDate(r.date) : '', r.status ? titleCase(r.status) : '']
                .filter(Boolean)
                .join(' · ')}
            </span>
          </li>
        ))}
      </ul>
    </>
  );
}

export function TerminalReportCard({
  report,
  notEntered,
  open,
  onToggle,
  onMove,
  busy,
  checking = false,
  offline = false,
  signalsEnabled = false,
}: {
  report: Loose & { id: string };
  notEntered: readonly NotEnteredItem[];
  open: boolean;
  onToggle: () => void;
  onMove: (move: TerminalMove) => void;
  /** A move of this list is being sent. */
  busy: boolean;
  /** The checks publishing asks under are still being read: "Mark reviewed" waits for them. */
  checking?: boolean;
  offline?: boolean;
  /** The signed-in person may see which parents a published report reached. */
  signalsEnabled?: boolean;
}) {
  const status = String(report.status ?? 'AUTO_GENERATED');
  const student = obj(report.student);
  const name = report.student ? displayName(student) : 'Unknown student';
  const progress = list(report.academicProgress);
  const recordCount = Number(report.disciplinaryRecordCount ?? 0);
  const stats = statsLine(report.stats);
  const attendance = attendanceLine(report.attendanceSummary);
  const missing = notEnteredText(notEntered);

  return (
    <article className={styles.card} aria-label={`Terminal report of ${name}`}>
      <button type="button" className={styles.cardHead} aria-expanded={open} onClick={onToggle}>
        <span className={styles.who}>
          <span className={styles.name}>{name}</span>
          <span className={styles.muted}>{reportPlaceLine(report)}</span>
        </span>
        {notEntered.length ? (
          <KitBadge tone="warn">
            <span title={`Not entered: ${missing}`}>{notEntered.length} not entered</span>
          </KitBadge>
        ) : null}
        {recordCount > 0 ? (
          <span className={styles.count} title="Disciplinary records this term">
            <ShieldAlert size={15} aria-hidden="true" />
            {recordCount}
          </span>
        ) : null}
        <KitBadge tone={STATUS_TONES[status] ?? 'muted'}>
          {titleCase(status.replace(/_/g, ' '))}
        </KitBadge>
      </button>
      {open ? (
        <div className={styles.body}>
          {notEntered.length ? (
            <p className={styles.notice}>Scores not entered: {missing}.</p>
          ) : null}
          {progress.length ? (
            <ul className={styles.subjects}>
              {progress.map((entry, i) => {
                const s = subjectLines(entry);
                return (
                  <li key={`${s.name}-${i}`} className={styles.subject}>
                    <span className={styles.subjectName}>{s.name}</span>
                    {s.lines.map((line) => (
                      <p key={line} className={styles.line}>
                        {line}
                      </p>
                    ))}
                  </li>
                );
              })}
            </ul>
          ) : (
            <p className={styles.muted}>No subject grades recorded yet</p>
          )}
          {stats ? <p className={styles.line}>{stats}</p> : null}
          {attendance ? <p className={styles.line}>{attendance}</p> : null}
          <DisciplineList
            studentId={String(student.id ?? report.studentId ?? '')}
            termId={String(obj(report.term).id ?? report.termId ?? '')}
          />
          <div className={styles.actions}>
            <Link className={styles.link} to={`/admin/reports/terminal/${report.id}`}>
              View report
            </Link>
            <RecordHistoryButton
              model="TerminalReport"
              id={report.id}
              title="History of this report"
            />
            {signalsEnabled && (status === 'REVIEWED' || status === 'ACKNOWLEDGED') ? (
              <WhoHasSeenIt kind="TERMINAL_REPORT" id={report.id} />
            ) : null}
            {status === 'AUTO_GENERATED' || status === 'DRAFT' ? (
              <KitButton
                kind="ghost"
                busy={busy}
                disabled={offline}
                onClick={() => onMove('submit')}
              >
                Submit
              </KitButton>
            ) : null}
            {status === 'SUBMITTED' ? (
              <KitButton
                busy={busy}
                disabled={offline || checking}
                title={!offline && checking ? CHECKING_NOT_ENTERED : undefined}
                onClick={() => onMove('publish')}
              >
                Mark reviewed
              </KitButton>
            ) : null}
            {status === 'REVIEWED' ? (
              <KitButton
                kind="ghost"
                busy={busy}
                disabled={offline}
                onClick={() => onMove('acknowledge')}
              >
                Acknowledge
              </KitButton>
            ) : null}
          </div>
        </div>
      ) : null}
    </article>
  );
}
