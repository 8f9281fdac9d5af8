// The term's fees: the structure every student's bill is written from, and the students' bills.
// Everything here is the server's, so offline the panel only says it needs the connection.
import { useApolloClient, useQuery } from '@apollo/client';
import { useEffect, useMemo, useState } from 'react';
import { FEE_STRUCTURE, FEE_TERMS } from '../api/financeDocuments';
import { TERM_STUDENT_FEES } from '@/sync/operations/financeDocuments';
import { figureOnceRead, KitTabs, labelWithCount } from '@/ui/kit';
import { naira } from '@tvh/common/money/moneyText';
import { titleCase } from '@tvh/common/naming/textCase';
import { StudentFeesDialog, studentFeesBill } from '@/ui/fees/StudentFeesDialog';
import { termFeeTotals } from '../financeRows';
import { useFeeClasses } from '../hooks/useFeeClasses';
import { FeeStructureEditor } from './FeeStructureEditor';
import { TermStudentsTable, type TermStudentRow } from './TermStudentsTable';
import styles from './FeesPanel.module.css';

export interface FeesPanelProps {
  schoolId: string | null;
  online: boolean;
  notify(kind: 'success' | 'error', text: string): void;
  /** Opens the payment dialog for a bill; offered in the student dialog when given. */
  onRecordPayment?: (bill: { invoiceId: string; studentId: string; studentName: string }) => void;
  /** Changes after a payment elsewhere: the student rows are read again. */
  refresh?: number;
  feeTypeNames: readonly string[];
}

type Tab = 'structure' | 'students';

export function FeesPanel(props: FeesPanelProps) {
  if (!props.online) return <p className={styles.state}>Fees need an internet connection.</p>;
  return <OnlineFeesPanel {...props} />;
}

function OnlineFeesPanel({
  schoolId,
  online,
  notify,
  onRecordPayment,
  refresh = 0,
  feeTypeNames,
}: FeesPanelProps) {
  const client = useApolloClient();
  const terms = useQuery(FEE_TERMS, {
    variables: { schoolId: schoolId ?? '' },
    skip: !schoolId,
    fetchPolicy: 'network-only',
  });
  const termList = terms.data?.schoolCalendar?.terms ?? [];
  const [chosenTerm, setChosenTerm] = useState<string | null>(null);
  const term =
    termList.find((t) => t.id === chosenTerm) ?? termList.find((t) => t.isCurrent) ?? termList[0];
  const termLabel = term ? `${term.name} · ${term.sessionLabel}` : '';
  const [tab, setTab] = useState<Tab>('structure');
  const classes = useFeeClasses(schoolId, online);

  const structure = useQuery(FEE_STRUCTURE, {
    variables: { term: term?.id },
    skip: !term,
    fetchPolicy: 'network-only',
  });
  const students = useQuery(TERM_STUDENT_FEES, {
    variables: { term: term?.id },
    skip: !term,
    fetchPolicy: 'network-only',
    notifyOnNetworkStatusChange: true,
  });
  const rows = useMemo(
    () =>
      (students.data?.termStudentFees ?? []).map((r) => ({
        ...r,
        studentName: titleCase(r.studentName),
      })),
    [students.data],
  );
  const rereadStudents = students.refetch;
  // A refetch runs even while the query is skipped: with no term yet there is nothing to read.
  const hasTerm = !!term;
  useEffect(() => {
    if (refresh > 0 && hasTerm) void rereadStudents();
  }, [refresh, hasTerm, rereadStudents]);

  const totals = useMemo(() => termFeeTotals(rows), [rows]);
  const [open, setOpen] = useState<TermStudentRow | null>(null);

  if (!term) {
    return (
      <p className={styles.state}>
        {terms.loading
          ? 'Loading terms…'
          : 'Set up a session and term first (Settings → Sessions).'}
      </p>
    );
  }
  const loaded = structure.data?.feeStructure;
  const unbilled = rows.filter((r) => !r.invoiceId).length;
  // The term's students are asked of the server each time: until they come, the totals are not ₦0.
  const studentsRead = !!students.data;
  const total = (amount: number) =>
    students.error && !studentsRead ? '—' : figureOnceRead(studentsRead, naira(amount));

  return (
    <div className={styles.panel}>
      <div className={styles.head}>
        <label className={styles.termPick}>
          <span>Term</span>
          <select value={term.id} onChange={(e) => setChosenTerm(e.target.value)}>
            {termList.map((t) => (
              <option key={t.id} value={t.id}>
                {t.isCurrent ? `${t.name} (current)` : t.name}
              </option>
            ))}
          </select>
        </label>
        <dl className={styles.totals}>
          <div>
            <dt>Billed this term</dt>
            <dd>{total(totals.billed)}</dd>
          </div>
          <div>
            <dt>Paid</dt>
            <dd>{total(totals.paid)}</dd>
          </div>
          <div>
            <dt>Still owed (this term + earlier)</dt>
            <dd>{total(totals.owed)}</dd>
          </div>
        </dl>
      </div>
      <KitTabs<Tab>
        tabs={[
          ['structure', 'Fee structure'],
          ['students', labelWithCount('Students', rows.length, studentsRead)],
        ]}
        value={tab}
        onChange={setTab}
      />
      {tab === 'structure' ? (
        structure.loading && !structure.data ? (
          <p className={styles.state}>Loading the fee structure…</p>
        ) : structure.error && !structure.data ? (
          <p className={styles.state}>
            Could not load the fee structure. Check the connection and reopen this tab.
          </p>
        ) : (
          <FeeStructureEditor
            key={`${term.id}:${String(loaded?.updatedAt ?? 'none')}`}
            termId={term.id}
            termLabel={termLabel}
            structure={loaded ?? null}
            feeTypeNames={feeTypeNames}
            classes={classes}
            unbilled={unbilled}
            onSaved={async (text, applied) => {
              notify('success', text);
              if (applied) await rereadStudents();
              await structure.refetch();
            }}
            onError={(text) => notify('error', text)}
            client={client}
          />
        )
      ) : (
        <TermStudentsTable
          rows={rows}
          loading={students.loading && !students.data}
          classes={classes}
          onOpen={setOpen}
        />
      )}
      {open ? (
        <StudentFeesDialog
          student={{ id: open.studentId, name: open.studentName }}
          termId={term.id}
          termLabel={termLabel}
          bill={open.invoiceId ? studentFeesBill({ ...open, invoiceId: open.invoiceId }) : null}
          onClose={() => setOpen(null)}
          onSaved={(kind) => {
            setOpen(null);
            notify(
              'success',
              kind === 'reset'
                ? "Back on the term's default fees."
                : 'Fees saved for this student.',
            );
            void rereadStudents();
          }}
          onRecordPayment={
            onRecordPayment && open.invoiceId
              ? () => {
                  const invoiceId = open.invoiceId as string;
                  setOpen(null);
                  onRecordPayment({
                    invoiceId,
                    studentId: open.studentId,
                    studentName: open.studentName,
                  });
                }
              : undefined
          }
        />
      ) : null}
    </div>
  );
}
