// "Terminal Reports" for staff holding VIEW_REPORTS: any class's terminal reports of a term,
// read from the server and each downloadable as the server's PDF. Nothing is kept locally.
import { useApolloClient } from '@apollo/client';
import { useEffect, useMemo, useState } from 'react';
import { CLASS_SECTION_OPTIONS } from '@/sync/operations/delegatedStudentDocuments';
import {
  REPORT_TERMS,
  TERMINAL_REPORT_PDF,
  TERMINAL_REPORT_ROWS,
} from '../api/terminalReportDocuments';
import { useToastedMutation } from '@/ui/data/useServerMutation';
import { displayName } from '@tvh/common/naming/personName';
import { sentenceCase } from '@tvh/common/naming/textCase';
import {
  KitBadge,
  KitButton,
  KitField,
  KitPage,
  KitSelect,
  KitTable,
  KitToolbar,
  saveBase64Pdf,
  useNotify,
  useSchoolId,
  type KitColumn,
} from '@/ui/kit';
import {
  averageText,
  byPosition,
  isPublished,
  reportSectionOptions,
  type StaffRow,
} from './terminalTexts';
import styles from './TerminalReports.module.css';

interface TermItem {
  id: string;
  name?: string | null;
  sessionLabel?: string | null;
  isCurrent?: boolean | null;
}

/** The last path part only: a name the server sends never chooses a folder. */
export const plainFileName = (name: unknown) =>
  String(name ?? '')
    .split(/[\\/]/)
    .pop()
    ?.trim() || 'terminal-report.pdf';

function useOptions(school: string | null) {
  const client = useApolloClient();
  const [sections, setSections] = useState<[string, string][]>([]);
  const [terms, setTerms] = useState<TermItem[]>([]);
  useEffect(() => {
    if (!school) return;
    client
      .query({
        query: CLASS_SECTION_OPTIONS,
        variables: { input: { school, limit: 300 } },
        fetchPolicy: 'network-only',
      })
      .then(
        (a) => setSections(reportSectionOptions(a.data?.classSections?.items ?? [])),
        (err: unknown) => console.error('[TerminalReports] could not load the classes:', err),
      );
    client
      .query<{ schoolCalendar: { terms: TermItem[] } }>({
        query: REPORT_TERMS,
        variables: { schoolId: school },
        fetchPolicy: 'network-only',
      })
      .then(
        (a) => setTerms(a.data?.schoolCalendar?.terms ?? []),
        (err: unknown) => console.error('[TerminalReports] could not load the terms:', err),
      );
  }, [client, school]);
  return { sections, terms };
}

export function StaffTerminalReports({ role }: { role: 'teacher' | 'staff' }) {
  const client = useApolloClient();
  const send = useToastedMutation();
  const notify = useNotify();
  const school = useSchoolId(role === 'teacher' ? 'teacher' : 'non-teaching-staff');
  const { sections, terms } = useOptions(school);
  const [sectionId, setSectionId] = useState('');
  const [chosenTerm, setChosenTerm] = useState('');
  const termId = chosenTerm || (terms.find((t) => t.isCurrent) ?? terms[0])?.id || '';
  const [rows, setRows] = useState<StaffRow[]>([]);
  const [state, setState] = useState<{ loading: boolean; error: unknown }>({
    loading: false,
    error: null,
  });
  const [preparing, setPreparing] = useState<string | null>(null);

  useEffect(() => {
    if (!school || !sectionId || !termId) return;
    let live = true;
    setState({ loading: true, error: null });
    client
      .query<{ terminalReports: { items: StaffRow[] } }>({
        query: TERMINAL_REPORT_ROWS,
        variables: { input: { school, class: sectionId, term: termId, limit: 200 } },
        fetchPolicy: 'network-only',
      })
      .then(
        (a) => {
          if (!live) return;
          setRows(a.data?.terminalReports?.items ?? []);
          setState({ loading: false, error: null });
        },
        (error: unknown) => live && setState({ loading: false, error }),
      );
    return () => {
      live = false;
    };
  }, [client, school, sectionId, termId]);

  const download = async (row: StaffRow) => {
    setPreparing(row.id);
    const data = await send(TERMINAL_REPORT_PDF, { id: row.id });
    setPreparing(null);
    const pdf = data?.generateTerminalReportPdf;
    if (pdf && (await saveBase64Pdf(pdf.base64, plainFileName(pdf.filename))))
      notify('success', 'Report downloaded');
  };

  const sorted = useMemo(() => byPosition(rows), [rows]);
  const columns: KitColumn<StaffRow>[] = [
    { head: 'Position', cell: (r) => r.position ?? '—', width: 90 },
    {
      head: 'Student',
      cell: (r) => (
        <span className={styles.student}>
          {displayName(r.student)}
          <span className={styles.muted}>{r.student?.studentId ?? ''}</span>
        </span>
      ),
    },
    { head: 'Average', cell: (r) => averageText(r.overallAverage) },
    {
      head: 'Status',
      cell: (r) =>
        isPublished(r.status) ? (
          <KitBadge tone="ok">Published</KitBadge>
        ) : (
          <KitBadge tone="warn">{sentenceCase(String(r.status ?? '').replace(/_/g, ' '))}</KitBadge>
        ),
    },
    {
      head: '',
      cell: (r) => (
        <KitButton kind="ghost" disabled={preparing !== null} onClick={() => void download(r)}>
          {preparing === r.id ? 'Preparing…' : 'Download PDF'}
        </KitButton>
      ),
    },
  ];

  return (
    <KitPage
      title="Terminal Reports"
      hint="Every class's terminal reports, to read and download. Needs an internet connection."
    >
      <KitToolbar>
        <KitField label="Class">
          <KitSelect
            value={sectionId}
            onChange={(e) => setSectionId(e.target.value)}
            placeholder="Choose a class"
            options={sections}
          />
        </KitField>
        <KitField label="Term">
          <KitSelect
            value={termId}
            onChange={(e) => setChosenTerm(e.target.value)}
            options={terms.map((t) => [t.id, `${t.name ?? 'Term'} · ${t.sessionLabel ?? ''}`])}
          />
        </KitField>
      </KitToolbar>
      {!sectionId ? (
        <p className={styles.empty}>Choose a class to see its reports.</p>
      ) : (
        <KitTable
          columns={columns}
          rows={sorted}
          state={state}
          empty="No terminal reports for this class and term."
        />
      )}
    </KitPage>
  );
}
