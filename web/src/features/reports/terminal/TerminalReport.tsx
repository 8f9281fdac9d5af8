// One terminal report as the school's report card, in the layout the school's report settings
// choose, with printing, the server's PDF and the record's history. Read from the server only;
// the teacher's copy is read-only.
import { useApolloClient } from '@apollo/client';
import { ArrowLeft, Download, Printer, Send } from 'lucide-react';
import { useEffect, useMemo, useRef, useState } from 'react';
import { useNavigate, useParams } from 'react-router-dom';
import { GET_TERMINAL_REPORT } from '../api/terminalReportDocuments';
import { queryOrThrow } from '@/ui/data/serverCall';
import { failureText } from '@/ui/failureText';
import { READING_CASS_RULES, useCassScoreRules } from '@/ui/grades';
import { resolveGradeSystem } from '@tvh/common/grades/gradeScale';
import { KitButton, KitPage } from '@/ui/kit';
import { RecordHistoryButton } from '@/ui/ledger/RecordHistoryButton';
import { normaliseReportPreferences } from '@tvh/common/school/reportPreferences';
import { useSessions } from '@/ui/sessions';
import { cardViewOf } from '@tvh/common/reports/card/cardView';
import { ClassicCard } from './card/ClassicCard';
import { CompactCard } from './card/CompactCard';
import { ModernCard } from './card/ModernCard';
import { useCardActions } from './card/useCardActions';
import { useShownSchool } from './card/useShownSchool';
import styles from './TerminalReports.module.css';

type Loose = Record<string, unknown>;
const obj = (v: unknown): Loose => (v && typeof v === 'object' ? (v as Loose) : {});
const text = (v: unknown) => (v === null || v === undefined ? '' : String(v));

function useReport(id: string) {
  const client = useApolloClient();
  const [state, setState] = useState<{ report: Loose | null; loading: boolean; error: string }>({
    report: null,
    loading: true,
    error: '',
  });
  useEffect(() => {
    let live = true;
    setState({ report: null, loading: true, error: '' });
    queryOrThrow(client, GET_TERMINAL_REPORT, { input: { id } })
      .then((data) => {
        if (!live) return;
        if (!data.terminalReport) throw new Error('Error loading terminal report');
        setState({ report: data.terminalReport, loading: false, error: '' });
      })
      .catch(
        (err: unknown) =>
          live &&
          setState({
            report: null,
            loading: false,
            error: failureText(err, 'Error loading terminal report'),
          }),
      );
    return () => {
      live = false;
    };
  }, [client, id]);
  return state;
}

export interface TerminalReportProps {
  reportId?: string;
  school?: Loose | null;
  readOnly?: boolean;
}

export function TerminalReport({ reportId, school, readOnly = false }: TerminalReportProps) {
  const params = useParams();
  const id = reportId ?? params.reportId ?? params.id ?? '';
  const navigate = useNavigate();
  const { report, loading, error } = useReport(id);
  const shown = useShownSchool(school);
  const rules = useCassScoreRules(text(obj(report?.school).id || shown.id) || null);
  const sessions = useSessions();
  const cardRef = useRef<HTMLDivElement>(null);
  const { print, downloadPdf, generating } = useCardActions(id, cardRef);

  const termId = text(obj(report?.term).id);
  const view = useMemo(() => {
    if (!report) return null;
    const prefs = normaliseReportPreferences(shown.reportPreferences);
    return cardViewOf({
      report,
      school: shown,
      rules,
      scale: resolveGradeSystem(prefs.gradeSystem),
      sessionTerms: sessions.sessionOfTerm(termId)?.terms ?? [],
    });
  }, [report, shown, rules, sessions, termId]);

  const studentId = text(obj(report?.student).id);
  return (
    <KitPage
      title="Terminal report"
      hint={view ? `${view.studentName} · ${view.termName}` : undefined}
      actions={
        <>
          <KitButton kind="ghost" onClick={() => navigate(-1)}>
            <ArrowLeft size={16} aria-hidden /> Back
          </KitButton>
          {/* Only a loaded report is acted on: a failed load leaves the way back alone. */}
          {report ? (
            <>
              {readOnly ? null : (
                <KitButton kind="ghost" onClick={() => navigate('/admin/reports/terminal')}>
                  <Send size={16} aria-hidden /> Publish
                </KitButton>
              )}
              {/* The printed card is the one shown: it waits for the school's own rules. */}
              <KitButton
                kind="ghost"
                disabled={!view || !rules.settled}
                title={view && !rules.settled ? READING_CASS_RULES : undefined}
                onClick={print}
              >
                <Printer size={16} aria-hidden /> Print
              </KitButton>
              <KitButton
                busy={generating}
                busyLabel="Generating…"
                onClick={() => void downloadPdf()}
              >
                <Download size={16} aria-hidden /> Download PDF
              </KitButton>
              <RecordHistoryButton model="TerminalReport" id={id} title="History of this report">
                Report history
              </RecordHistoryButton>
              <RecordHistoryButton
                student={studentId || null}
                term={termId || null}
                title="Scores and records behind this report"
              >
                Scores history
              </RecordHistoryButton>
            </>
          ) : null}
        </>
      }
    >
      {loading ? <p className={styles.empty}>Loading terminal report</p> : null}
      {error ? (
        <p className={styles.empty} role="alert">
          {error}
        </p>
      ) : null}
      <div ref={cardRef}>
        {view?.layout === 'MODERN' ? (
          <ModernCard view={view} />
        ) : view?.layout === 'COMPACT' ? (
          <CompactCard view={view} />
        ) : view ? (
          <ClassicCard view={view} />
        ) : null}
      </div>
    </KitPage>
  );
}

/** The teacher's copy, reached from the student's terminal tab. */
export function TeacherTerminalReport() {
  return <TerminalReport readOnly />;
}
