// "Generate terminal reports": a whole class or one student, for a term (or a window of it),
// made by the server.
import { useApolloClient } from '@apollo/client';
import { useState } from 'react';
import { AUTO_GENERATE_CLASS_TERMINAL_REPORTS } from '@/sync/operations/terminalReportDocuments';
import { AUTO_GENERATE_STUDENT_TERMINAL_REPORT } from '../api/terminalReportDocuments';
import { KitButton, KitField, KitInput, KitModal, KitSelect, useNotify } from '@/ui/kit';
import { SessionTermPicker, type SessionsData } from '@/ui/sessions';
import { sendMutation } from '@/ui/data/serverCall';
import styles from './TerminalReports.module.css';

type Tab = 'class' | 'student';

/** The chosen day as an ISO timestamp, or nothing when left blank. */
const dayStamp = (day: string) => (day ? new Date(`${day}T00:00:00`).toISOString() : undefined);

export function TerminalGenerateDialog({
  sessions,
  classes,
  onClose,
  onGenerated,
}: {
  sessions: SessionsData;
  classes: readonly (readonly [string, string])[];
  onClose: () => void;
  onGenerated: () => Promise<unknown> | unknown;
}) {
  const client = useApolloClient();
  const notify = useNotify();
  const [tab, setTab] = useState<Tab>('class');
  const startSession = sessions.currentSessionId;
  const [choice, setChoice] = useState({
    sessionId: startSession,
    termId: sessions.sessions.find((s) => s.id === startSession)?.currentTermId ?? '',
  });
  const [classId, setClassId] = useState('');
  const [studentId, setStudentId] = useState('');
  const [start, setStart] = useState('');
  const [end, setEnd] = useState('');
  const [force, setForce] = useState(false);
  const [running, setRunning] = useState(false);
  const ready = !!choice.termId && !!classId && (tab === 'class' || !!studentId.trim());

  const generate = async () => {
    setRunning(true);
    const window = { startDate: dayStamp(start), endDate: dayStamp(end) };
    if (tab === 'class') {
      const outcome = await sendMutation(client, AUTO_GENERATE_CLASS_TERMINAL_REPORTS, {
        input: { classSectionId: classId, termId: choice.termId, ...window, overwrite: force },
      });
      if (outcome.kind === 'done') {
        const r = outcome.data.autoGenerateClassTerminalReports;
        notify(r.success ? 'success' : 'error', r.message || 'Could not generate reports.');
      } else {
        notify(
          'error',
          (outcome.kind === 'refused' && outcome.message) || 'Could not generate reports.',
        );
      }
    } else {
      const outcome = await sendMutation(client, AUTO_GENERATE_STUDENT_TERMINAL_REPORT, {
        input: {
          studentId: studentId.trim(),
          classSectionId: classId,
          termId: choice.termId,
          ...window,
          force,
        },
      });
      if (outcome.kind === 'done') notify('success', 'Terminal report generated');
      else
        notify(
          'error',
          (outcome.kind === 'refused' && outcome.message) || 'Could not generate reports.',
        );
    }
    setRunning(false);
    onClose();
    await onGenerated();
  };

  return (
    <KitModal
      title="Generate terminal reports"
      onClose={onClose}
      onSave={() => void generate()}
      saving={running}
      saveLabel="Generate"
      savingLabel="Generating…"
      canSave={ready}
    >
      <div className={styles.form}>
        <div className={styles.tabs} role="tablist">
          {(
            [
              ['class', 'Whole class'],
              ['student', 'Single student'],
            ] as const
          ).map(([key, label]) => (
            <KitButton
              key={key}
              role="tab"
              aria-selected={tab === key}
              kind={tab === key ? 'primary' : 'ghost'}
              onClick={() => setTab(key)}
            >
              {label}
            </KitButton>
          ))}
        </div>
        <div className={styles.formRow}>
          <SessionTermPicker
            data={sessions}
            sessionId={choice.sessionId}
            termId={choice.termId}
            onChange={setChoice}
            required
            wrap={(label, control) => <KitField label={label}>{control}</KitField>}
          />
        </div>
        <KitField label="Class *">
          <KitSelect
            value={classId}
            onChange={(e) => setClassId(e.target.value)}
            placeholder="Select a class…"
            options={classes}
          />
        </KitField>
        {tab === 'student' ? (
          <KitField label="Student ID">
            <KitInput
              value={studentId}
              placeholder="Student record ID"
              onChange={(e) => setStudentId(e.target.value)}
            />
          </KitField>
        ) : null}
        <div className={styles.formRow}>
          <KitField label="Start date (optional)">
            <KitInput type="date" value={start} onChange={(e) => setStart(e.target.value)} />
          </KitField>
          <KitField label="End date (optional)">
            <KitInput type="date" value={end} onChange={(e) => setEnd(e.target.value)} />
          </KitField>
        </div>
        <p className={styles.muted}>Leave both blank to cover the full term automatically.</p>
        <label className={styles.checkbox}>
          <input type="checkbox" checked={force} onChange={(e) => setForce(e.target.checked)} />
          Regenerate even if a report already exists for this term
        </label>
      </div>
    </KitModal>
  );
}
