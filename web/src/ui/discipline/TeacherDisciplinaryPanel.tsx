// The disciplinary records of a class, a student or a term, to read only: class teachers and
// administrators look here; changes are made on the administrator's records page.
import { useState } from 'react';
import { useInRouterContext, useLocation } from 'react-router-dom';
import { formatUtcDay } from '@tvh/common/dates/formatDate';
import { KitBadge } from '../kit/KitBadge';
import { KitSelect } from '../kit/KitControls';
import { useIsOnline } from '../data/onlineFlag';
import { disciplineLabel, FILTER_CATEGORIES, panelTone, SEVERITIES } from './disciplineLabels';
import type { PanelRecord } from './panelRecords';
import { useDisciplinaryPanelRecords } from './useDisciplinaryPanelRecords';
import { IncidentAcknowledgements } from './IncidentAcknowledgements';
import styles from './TeacherDisciplinaryPanel.module.css';

export interface TeacherDisciplinaryPanelProps {
  classId?: string | null;
  studentId?: string | null;
  termId?: string | null;
  showStudent?: boolean;
}

const DASH = '—';

/** Day, short month and year; the day is the record's UTC day. */
export function panelDate(value: unknown): string {
  if (value === null || value === undefined || value === '') return DASH;
  const date = new Date(String(value));
  if (Number.isNaN(date.getTime())) return DASH;
  return formatUtcDay(date);
}

const capitalised = (v: unknown) => {
  const t = typeof v === 'string' ? v.trim().toLowerCase() : '';
  return t ? t.charAt(0).toUpperCase() + t.slice(1) : '';
};

/** "Obi Ada": last name first, as class lists read. */
export function panelStudentName(student: PanelRecord['student']): string {
  const name = [capitalised(student?.lastName), capitalised(student?.firstName)]
    .filter(Boolean)
    .join(' ');
  return name || 'Unknown student';
}

const headingOf = (r: PanelRecord) => r.title || disciplineLabel(r.category);

export function TeacherDisciplinaryPanel({
  classId = null,
  studentId = null,
  termId = null,
  showStudent = true,
}: TeacherDisciplinaryPanelProps) {
  const isOnline = useIsOnline();
  const [category, setCategory] = useState('');
  const [severity, setSeverity] = useState('');
  const [chosen, setChosen] = useState<string | null>(null);
  const enabled = !!classId || !!studentId;
  const { records, loading, error } = useDisciplinaryPanelRecords(
    { classId, studentId, termId, category: category || null, severity: severity || null },
    isOnline,
    enabled,
  );
  if (!enabled) return null;

  const selected = records.find((r) => r.id === chosen) ?? records[0] ?? null;
  let body;
  if (error) body = <p className={styles.error}>{error}</p>;
  else if (loading && records.length === 0)
    body = (
      <p className={styles.note}>
        {isOnline ? 'Loading disciplinary records…' : 'Reading the records saved on this computer…'}
      </p>
    );
  else if (records.length === 0)
    body = (
      <p className={styles.note}>{`No disciplinary records${termId ? ' for this term' : ''}.`}</p>
    );
  else
    body = (
      <div className={styles.split}>
        <ul className={styles.list} aria-label="Disciplinary records">
          {records.map((r) => (
            <li key={r.id}>
              <button
                type="button"
                className={r.id === selected?.id ? `${styles.row} ${styles.current}` : styles.row}
                aria-current={r.id === selected?.id}
                onClick={() => setChosen(r.id)}
              >
                <span className={styles.rowText}>
                  {showStudent ? (
                    <>
                      <strong>{panelStudentName(r.student)}</strong>
                      <span className={styles.muted}>
                        {`${headingOf(r)} · ${panelDate(r.date)}`}
                      </span>
                    </>
                  ) : (
                    <>
                      <strong>{headingOf(r)}</strong>
                      <span className={styles.muted}>{panelDate(r.date)}</span>
                    </>
                  )}
                </span>
                <KitBadge tone={panelTone(r.severity)}>{disciplineLabel(r.severity)}</KitBadge>
              </button>
            </li>
          ))}
        </ul>
        {selected ? <RecordDetail record={selected} showStudent={showStudent} /> : null}
      </div>
    );

  return (
    <div className={styles.panel}>
      <div className={styles.filters}>
        <KitSelect
          aria-label="Category"
          value={category}
          placeholder="All categories"
          options={FILTER_CATEGORIES.map((c) => [c, disciplineLabel(c)] as const)}
          onChange={(e) => setCategory(e.target.value)}
        />
        <KitSelect
          aria-label="Severity"
          value={severity}
          placeholder="All severities"
          options={SEVERITIES.map((s) => [s, disciplineLabel(s)] as const)}
          onChange={(e) => setSeverity(e.target.value)}
        />
      </div>
      {!isOnline && !loading && !error ? (
        <p className={styles.offline}>
          You're offline. Showing the records saved on this computer.
        </p>
      ) : null}
      {body}
    </div>
  );
}

function RecordDetail({ record: r, showStudent }: { record: PanelRecord; showStudent: boolean }) {
  const notified = r.parentNotified
    ? `Yes${r.parentNotifiedAt ? `, ${panelDate(r.parentNotifiedAt)}` : ''}`
    : 'No';
  const sections: Array<[string, string | null | undefined]> = [
    ['What happened', r.description],
    ['Action taken', r.actionTaken],
    ['Resolution', r.resolution],
    ['Witnesses', r.witnesses?.length ? r.witnesses.join(', ') : null],
  ];
  return (
    <article className={styles.detail} aria-label="Record details">
      <h3 className={styles.heading}>{headingOf(r)}</h3>
      <p className={styles.muted}>
        {showStudent ? `${panelStudentName(r.student)} · ` : ''}
        {panelDate(r.date ?? r.createdAt)}
        {r.term?.name ? ` · ${r.term.name}` : ''}
      </p>
      <div className={styles.chips}>
        <KitBadge tone={panelTone(r.severity)}>{disciplineLabel(r.severity)}</KitBadge>
        <KitBadge tone={panelTone(r.status)}>{disciplineLabel(r.status)}</KitBadge>
      </div>
      <dl className={styles.fields}>
        <dt>Category</dt>
        <dd>{disciplineLabel(r.category) || DASH}</dd>
        <dt>Severity</dt>
        <dd>{disciplineLabel(r.severity) || DASH}</dd>
        <dt>Status</dt>
        <dd>{disciplineLabel(r.status) || DASH}</dd>
        <dt>Parent notified</dt>
        <dd>{notified}</dd>
      </dl>
      {sections.map(([title, value]) => (
        <section key={title} className={styles.section}>
          <h4>{title}</h4>
          <p>{value || DASH}</p>
        </section>
      ))}
      <section className={styles.section}>
        <h4>Acknowledged</h4>
        <AreaAcknowledgements recordId={r.id} />
      </section>
    </article>
  );
}

/** The administrator acknowledges as such under /admin; anyone else as the class teacher. */
function AreaAcknowledgements({ recordId }: { recordId: string }) {
  return useInRouterContext() ? (
    <RoutedAcknowledgements recordId={recordId} />
  ) : (
    <IncidentAcknowledgements recordId={recordId} role="CLASS_TEACHER" />
  );
}

function RoutedAcknowledgements({ recordId }: { recordId: string }) {
  const admin = /^\/admin(\/|$)/.test(useLocation().pathname);
  return <IncidentAcknowledgements recordId={recordId} role={admin ? 'ADMIN' : 'CLASS_TEACHER'} />;
}
