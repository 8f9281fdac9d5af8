// "Auto-Generate School Reports": the whole school's reports for one week, made by the server.
import { useApolloClient } from '@apollo/client';
import { useState } from 'react';
import { AUTO_GENERATE_SCHOOL_WEEKLY_REPORTS } from '../api/weeklyReportDocuments';
import { localDayKey } from '@tvh/common/dates/utcDays';
import { KitField, KitInput, KitModal, KitSelect, useNotify } from '@/ui/kit';
import { sendMutation } from '@/ui/data/serverCall';
import type { SessionChoice } from './ReportFilterBar';
import styles from './GenerateDialog.module.css';
import type { AutoGenerateSchoolWeeklyReportsAnswer } from '@/sync/answers.generated';

type GeneratorResult = Pick<
  AutoGenerateSchoolWeeklyReportsAnswer['autoGenerateSchoolWeeklyReports'],
  'generated' | 'skipped' | 'errors'
>;

export interface GenerateDialogProps {
  sessions: SessionChoice[];
  schoolId: string | null;
  online: boolean;
  onClose: () => void;
  /** Runs the server fetch that brings the new reports here. */
  onGenerated: () => Promise<unknown> | unknown;
  today?: () => Date;
}

export function GenerateDialog(props: GenerateDialogProps) {
  const { sessions, schoolId, online, onClose, onGenerated } = props;
  const client = useApolloClient();
  const notify = useNotify();
  const todayKey = localDayKey(props.today?.() ?? new Date());
  const [sessionId, setSessionId] = useState(sessions[0]?.id ?? '');
  const session = sessions.find((s) => s.id === sessionId);
  const [termId, setTermId] = useState(sessions[0]?.terms[0]?.[0] ?? '');
  const [date, setDate] = useState(todayKey);
  const [force, setForce] = useState(false);
  const [running, setRunning] = useState(false);
  const [result, setResult] = useState<GeneratorResult | null>(null);

  const generate = async () => {
    if (!online) {
      notify('error', 'Report generation requires an internet connection');
      return;
    }
    setRunning(true);
    const outcome = await sendMutation(client, AUTO_GENERATE_SCHOOL_WEEKLY_REPORTS, {
      input: { schoolId, termId, referenceDate: date, force },
    });
    if (outcome.kind === 'done') {
      const r = outcome.data.autoGenerateSchoolWeeklyReports;
      setResult({ generated: r.generated, skipped: r.skipped, errors: r.errors });
      notify('success', `${r.generated} report(s) generated`);
      await onGenerated();
    } else {
      const message =
        outcome.kind === 'refused' && outcome.message ? outcome.message : 'Generation failed';
      setResult({ generated: 0, skipped: 0, errors: [message] });
      notify('error', message);
    }
    setRunning(false);
  };

  return (
    <KitModal
      title="Auto-Generate School Reports"
      onClose={onClose}
      onSave={() => void generate()}
      saving={running}
      saveLabel="Generate Reports"
      savingLabel="Generating…"
      canSave={!!termId}
    >
      <p className={styles.lead}>
        Creates reports for every student in every class for the selected week.
      </p>
      {result ? (
        <div className={result.errors.length ? styles.bannerWarn : styles.bannerOk} role="status">
          <strong>
            {result.errors.length
              ? 'Generation completed with errors'
              : 'Reports generated successfully'}
          </strong>
          <span>
            {result.generated} generated · {result.skipped} skipped
            {result.errors.length ? ` · ${result.errors.length} error(s)` : ''}
          </span>
          {result.errors.length ? (
            <ul className={styles.errors}>
              {result.errors.map((e) => (
                <li key={e}>{e}</li>
              ))}
            </ul>
          ) : null}
        </div>
      ) : null}
      <div className={styles.form}>
        <KitField label="Session">
          <KitSelect
            value={sessionId}
            placeholder="Select a session…"
            options={sessions.map((s) => [s.id, s.label] as const)}
            onChange={(e) => {
              const next = sessions.find((s) => s.id === e.target.value);
              setSessionId(e.target.value);
              setTermId(next?.terms[0]?.[0] ?? '');
            }}
          />
        </KitField>
        <KitField label="Term" hint="Reports will be attributed to this term.">
          <KitSelect
            value={termId}
            placeholder={session?.terms.length ? 'Select a term…' : 'Select a session first…'}
            options={session?.terms ?? []}
            onChange={(e) => setTermId(e.target.value)}
          />
        </KitField>
        <KitField label="Reference Date" hint="The Mon–Fri week containing this date will be used.">
          <KitInput
            type="date"
            value={date}
            max={todayKey}
            onChange={(e) => setDate(e.target.value)}
          />
        </KitField>
        <label className={styles.toggle}>
          <input type="checkbox" checked={force} onChange={(e) => setForce(e.target.checked)} />
          <span>
            Overwrite existing reports
            <small>Submitted, reviewed and acknowledged reports are never touched.</small>
          </span>
        </label>
        {force ? (
          <p className={styles.warning}>
            Existing auto-generated and draft reports for this week will be overwritten.
          </p>
        ) : null}
      </div>
    </KitModal>
  );
}
