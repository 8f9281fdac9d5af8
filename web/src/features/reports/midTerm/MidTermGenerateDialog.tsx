// "Generate midterm reports": the server builds a whole class's reports, or one student's, over
// the first half of the chosen term or a window of the administrator's choosing.
import { useApolloClient } from '@apollo/client';
import { useState } from 'react';
import {
  AUTO_GENERATE_CLASS_MID_TERM_REPORTS,
  AUTO_GENERATE_STUDENT_MID_TERM_REPORT,
} from '../api/midTermReportDocuments';
import { KitField, KitInput, KitModal, KitSelect, KitTabs, useNotify } from '@/ui/kit';
import { SessionTermPicker, type SessionsData } from '@/ui/sessions';
import { sendMutation } from '@/ui/data/serverCall';
import { textOf } from '../weekly/weeklyReportRecord';
import styles from '../components/GenerateDialog.module.css';

type Scope = 'class' | 'student';

export interface MidTermGenerateDialogProps {
  sessions: SessionsData;
  sections: readonly (readonly [string, string])[];
  onClose: () => void;
  /** Brings the new reports here and reads the list again. */
  onGenerated: () => Promise<unknown> | unknown;
}

/** The chosen day as the ISO time of its local midnight, or nothing. */
const dayTime = (day: string): string | undefined => {
  if (!/^\d{4}-\d{2}-\d{2}$/.test(day)) return undefined;
  const [y, m, d] = day.split('-').map(Number);
  return new Date(y, m - 1, d).toISOString();
};

export function MidTermGenerateDialog({
  sessions,
  sections,
  onClose,
  onGenerated,
}: MidTermGenerateDialogProps) {
  const client = useApolloClient();
  const notify = useNotify();
  const firstSession = sessions.sessions.find((s) => s.id === sessions.currentSessionId);
  const [scope, setScope] = useState<Scope>('class');
  const [choice, setChoice] = useState({
    sessionId: sessions.currentSessionId,
    termId: firstSession?.currentTermId ?? '',
  });
  const [section, setSection] = useState('');
  const [studentId, setStudentId] = useState('');
  const [start, setStart] = useState('');
  const [end, setEnd] = useState('');
  const [again, setAgain] = useState(false);
  const [running, setRunning] = useState(false);

  const ready = !!choice.termId && !!section && (scope === 'class' || !!studentId.trim());
  const span = { startDate: dayTime(start), endDate: dayTime(end) };

  const generate = async () => {
    if (!ready) return;
    setRunning(true);
    try {
      if (scope === 'class') {
        const outcome = await sendMutation(client, AUTO_GENERATE_CLASS_MID_TERM_REPORTS, {
          input: { classSectionId: section, termId: choice.termId, ...span, overwrite: again },
        });
        if (outcome.kind !== 'done') {
          notify(
            'error',
            (outcome.kind === 'refused' && outcome.message) || 'Could not generate reports.',
          );
          return;
        }
        const result = outcome.data.autoGenerateClassMidTermReports;
        notify(result.success === false ? 'error' : 'success', textOf(result.message));
      } else {
        const outcome = await sendMutation(client, AUTO_GENERATE_STUDENT_MID_TERM_REPORT, {
          input: {
            studentId: studentId.trim(),
            classSectionId: section,
            termId: choice.termId,
            ...span,
            force: again,
          },
        });
        if (outcome.kind !== 'done') {
          notify(
            'error',
            (outcome.kind === 'refused' && outcome.message) || 'Could not generate reports.',
          );
          return;
        }
        notify('success', 'Midterm report generated');
      }
      onClose();
      await onGenerated();
    } finally {
      setRunning(false);
    }
  };

  return (
    <KitModal
      title="Generate midterm reports"
      onClose={onClose}
      onSave={() => void generate()}
      saving={running}
      saveLabel="Generate"
      savingLabel="Generating…"
      canSave={ready}
    >
      <KitTabs
        tabs={[
          ['class', 'Whole class'],
          ['student', 'Single student'],
        ]}
        value={scope}
        onChange={setScope}
      />
      <div className={styles.form}>
        <SessionTermPicker
          data={sessions}
          sessionId={choice.sessionId}
          termId={choice.termId}
          onChange={setChoice}
          required
          wrap={(label, control) => <KitField label={label}>{control}</KitField>}
        />
        <KitField label="Class *">
          <KitSelect
            value={section}
            placeholder="Select a class…"
            options={sections}
            onChange={(e) => setSection(e.target.value)}
          />
        </KitField>
        {scope === 'student' ? (
          <KitField label="Student ID">
            <KitInput
              placeholder="Student record ID"
              value={studentId}
              onChange={(e) => setStudentId(e.target.value)}
            />
          </KitField>
        ) : null}
        <KitField label="Start date (optional)">
          <KitInput type="date" value={start} onChange={(e) => setStart(e.target.value)} />
        </KitField>
        <KitField label="End date (optional)">
          <KitInput type="date" value={end} onChange={(e) => setEnd(e.target.value)} />
        </KitField>
        <p className={styles.lead}>
          Leave both blank to cover the first half of the term automatically. Set both to generate
          for a custom window instead.
        </p>
        <label className={styles.toggle}>
          <input type="checkbox" checked={again} onChange={(e) => setAgain(e.target.checked)} />
          <span>Regenerate even if a report already exists for this term</span>
        </label>
      </div>
    </KitModal>
  );
}
