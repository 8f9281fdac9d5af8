// "Terminal reports": the school's end-of-term reports from this computer's copy, their status
// moves and publishing (under the school's missing-score rule and the assessment checks), the
// results check and generation. Staff reach the same page key from their delegated area and see
// the read-and-download screen instead.
import { useApolloClient } from '@apollo/client';
import { useCallback, useMemo, useState } from 'react';
import {
  ACKNOWLEDGE_TERMINAL_REPORT,
  REVIEW_TERMINAL_REPORT,
  SUBMIT_TERMINAL_REPORT,
} from '../api/terminalReportDocuments';
import { useAssessmentOverride, useAssessmentQualityAccess } from '@/ui/assessmentChecks';
import { isActiveClass } from '@tvh/common/school/isActiveClass';
import { useOptionalSyncEngine } from '@/ui/data/engineAccess';
import { useIsOnline } from '@/ui/data/onlineFlag';
import { useLoadFromDB } from '@/ui/data/useLoadFromDB';
import { useCassScoreRules } from '@/ui/grades';
import {
  confirmAction,
  KitButton,
  KitField,
  KitPage,
  KitSelect,
  useNotify,
  useSchoolId,
} from '@/ui/kit';
import { useParentSignalsAccess } from '@/ui/parentSignals';
import { SessionTermPicker, useSessions } from '@/ui/sessions';
import { sessionTermFilter } from '@tvh/common/sessions/sessionTermFilter';
import { mutateOrThrow, sendMutation } from '@/ui/data/serverCall';
import { publishAll, publishOne, type PublishSteps } from './publishReports';
import { ResultsCheckDialog, type CheckTarget } from './ResultsCheckDialog';
import { StaffTerminalReports } from './StaffTerminalReports';
import { TerminalGenerateDialog } from './TerminalGenerateDialog';
import { TerminalReportCard, type TerminalMove } from './TerminalReportCard';
import { CHECKING_NOT_ENTERED, publishResult } from './terminalTexts';
import { useNotEntered } from './useNotEntered';
import styles from './TerminalReports.module.css';

type Loose = Record<string, unknown>;
type Report = Loose & { id: string };

const STORE = 'terminal_reports';
const obj = (v: unknown): Loose => (v && typeof v === 'object' ? (v as Loose) : {});
const text = (v: unknown) => (v === null || v === undefined ? '' : String(v));

/** Active class sections as "<class name> <section>", by name. */
function useSectionChoices() {
  const sections = useLoadFromDB({ store: 'class_sections_with_details', pageSize: 300 });
  return useMemo(
    () =>
      sections.items
        .filter((s) => isActiveClass(obj(s.class)))
        .map((s) => [text(s.id), `${text(obj(s.class).name)} ${text(s.section)}`.trim()] as const)
        .sort((a, b) => a[1].localeCompare(b[1], undefined, { numeric: true })),
    [sections.items],
  );
}

/** The distinct class-and-term pairs of the list, for the results check. */
function checkTargets(reports: readonly Report[]): CheckTarget[] {
  const seen = new Map<string, CheckTarget>();
  for (const r of reports) {
    const section = obj(r.class);
    const term = obj(r.term);
    const classSectionId = text(section.id ?? r.classId);
    const termId = text(term.id ?? r.termId);
    if (!classSectionId || !termId) continue;
    const key = `${classSectionId}|${termId}`;
    if (seen.has(key)) continue;
    const className = `${text(obj(section.class).name)} ${text(section.section)}`.trim();
    seen.set(key, { classSectionId, termId, label: `${className} · ${text(term.name)}` });
  }
  return [...seen.values()].sort((a, b) =>
    a.label.localeCompare(b.label, undefined, { numeric: true }),
  );
}

export function AdminTerminalReports({ role }: { role?: 'teacher' | 'staff' }) {
  if (role) return <StaffTerminalReports role={role} />;
  return <AdminScreen />;
}

function AdminScreen() {
  const client = useApolloClient();
  const notify = useNotify();
  const online = useIsOnline();
  const engine = useOptionalSyncEngine();
  const schoolId = useSchoolId('admin');
  const sessions = useSessions();
  const sections = useSectionChoices();
  const rules = useCassScoreRules(online ? schoolId : null);
  const access = useAssessmentQualityAccess();
  const signals = useParentSignalsAccess();
  const { withOverride, sharedOverride, dialog } = useAssessmentOverride();
  const [choice, setChoice] = useState({ sessionId: '', termId: '' });
  const [classId, setClassId] = useState('');
  const [openId, setOpenId] = useState<string | null>(null);
  const [busy, setBusy] = useState(false);
  const [publishing, setPublishing] = useState(false);
  const [generating, setGenerating] = useState(false);
  const [checkKey, setCheckKey] = useState('');
  const [checking, setChecking] = useState<CheckTarget | null>(null);

  const termId = sessionTermFilter(choice, sessions.termIdsOf);
  const list = useLoadFromDB<Report>({
    store: 'terminal_reports_with_details',
    filters: { ...(termId ? { termId } : {}), ...(classId ? { classId } : {}) },
    orderBy: 'updated_at DESC',
    pageSize: 200,
  });
  const reports = list.items;
  const notEntered = useNotEntered(reports, online);
  // Publishing asks under the school's own rule about the answer for the reports listed now.
  const awaitingChecks = !rules.settled || !notEntered.settled;
  const submitted = reports.filter((r) => r.status === 'SUBMITTED');
  const targets = useMemo(() => checkTargets(reports), [reports]);
  const target = targets.find((t) => `${t.classSectionId}|${t.termId}` === checkKey) ?? targets[0];

  /** The server's change reaches this computer before the list is read again. */
  const refresh = useCallback(async () => {
    if (online && engine) await engine.syncOne(STORE).catch(() => undefined);
    await list.reload();
  }, [online, engine, list]);

  const steps: PublishSteps = {
    rule: rules.publishWhenMissing,
    notEnteredOf: notEntered.of,
    confirm: (message, confirmLabel) => confirmAction(message, { confirmLabel }),
    // The refusal carries its GraphQL errors, where the override prompt finds its request.
    review: (id, overrideReason) =>
      mutateOrThrow(
        client,
        REVIEW_TERMINAL_REPORT,
        overrideReason ? { id, overrideReason } : { id },
      ),
  };

  const simpleMove = async (report: Report, move: 'submit' | 'acknowledge') => {
    const [document, done] =
      move === 'submit'
        ? [SUBMIT_TERMINAL_REPORT, 'Report submitted']
        : [ACKNOWLEDGE_TERMINAL_REPORT, 'Report acknowledged'];
    const outcome = await sendMutation(client, document, { id: report.id });
    if (outcome.kind === 'done') notify('success', done);
    else
      notify('error', (outcome.kind === 'refused' && outcome.message) || 'Something went wrong.');
  };

  const move = async (report: Report, name: TerminalMove) => {
    setBusy(true);
    if (name === 'publish') {
      const outcome = await publishOne(steps, report, withOverride);
      if (outcome.published.length) notify('success', 'Report reviewed');
      else if (outcome.failed.length) notify('error', outcome.failed[0].message);
    } else {
      await simpleMove(report, name);
    }
    await refresh();
    setBusy(false);
  };

  const publishSubmitted = async () => {
    setPublishing(true);
    const outcome = await publishAll(steps, submitted, sharedOverride);
    if (outcome.asked) {
      const result = publishResult(outcome.published.length, outcome.failed.length);
      notify(result.tone, result.text);
      await refresh();
    }
    setPublishing(false);
  };

  const empty = list.loading
    ? 'Loading reports…'
    : list.error
      ? list.error
      : 'No terminal reports yet — generate some above.';

  return (
    <KitPage
      title="Terminal reports"
      hint="End-of-term reports, stats, and disciplinary history"
      actions={
        <>
          {submitted.length ? (
            <KitButton
              kind="ghost"
              disabled={publishing || !online || awaitingChecks}
              title={online && awaitingChecks ? CHECKING_NOT_ENTERED : undefined}
              onClick={() => void publishSubmitted()}
            >
              {publishing ? 'Publishing…' : `Publish all submitted (${submitted.length})`}
            </KitButton>
          ) : null}
          <KitButton
            disabled={!online}
            title={online ? undefined : 'Generating reports needs an internet connection'}
            onClick={() => setGenerating(true)}
          >
            Generate
          </KitButton>
        </>
      }
    >
      <div className={styles.filters}>
        <SessionTermPicker
          data={sessions}
          sessionId={choice.sessionId}
          termId={choice.termId}
          onChange={setChoice}
          allowAll
          wrap={(label, control) => <KitField label={label}>{control}</KitField>}
        />
        <KitField label="Class">
          <KitSelect
            value={classId}
            onChange={(e) => setClassId(e.target.value)}
            placeholder="All classes"
            options={sections}
          />
        </KitField>
        <KitButton kind="ghost" onClick={() => void list.reload()}>
          Refresh
        </KitButton>
      </div>
      {access.enabled && targets.length ? (
        <div className={styles.checkRow}>
          <KitField label="Check results for…">
            <KitSelect
              value={target ? `${target.classSectionId}|${target.termId}` : ''}
              onChange={(e) => setCheckKey(e.target.value)}
              options={targets.map((t) => [`${t.classSectionId}|${t.termId}`, t.label] as const)}
            />
          </KitField>
          <KitButton kind="ghost" disabled={!target} onClick={() => setChecking(target ?? null)}>
            Check results
          </KitButton>
        </div>
      ) : null}
      {reports.length ? (
        <div className={styles.list}>
          {reports.map((r) => (
            <TerminalReportCard
              key={r.id}
              report={r}
              notEntered={notEntered.of(r.id)}
              checking={awaitingChecks}
              open={openId === r.id}
              onToggle={() => setOpenId(openId === r.id ? null : r.id)}
              onMove={(name) => void move(r, name)}
              busy={busy}
              offline={!online}
              signalsEnabled={signals.enabled}
            />
          ))}
        </div>
      ) : (
        <p className={styles.empty} role={list.error ? 'alert' : undefined}>
          {empty}
        </p>
      )}
      {generating ? (
        <TerminalGenerateDialog
          sessions={sessions}
          classes={sections}
          onClose={() => setGenerating(false)}
          onGenerated={refresh}
        />
      ) : null}
      {checking ? <ResultsCheckDialog target={checking} onClose={() => setChecking(null)} /> : null}
      {dialog}
    </KitPage>
  );
}
