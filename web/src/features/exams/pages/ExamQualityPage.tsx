// "Check papers": the server's checks of every question paper of one assessment, the papers
// that would mark students wrongly first. The checks need the server, so offline it says so.
import { useState } from 'react';
import { useNavigate, useParams } from 'react-router-dom';
import {
  PaperReportDialog,
  useAssessmentQualityAccess,
  useCheckReport,
  type PaperSummary,
} from '@/ui/assessmentChecks';
import { useIsOnline } from '@/ui/data/onlineFlag';
import { KitBadge, KitButton, KitPage, KitTable, type KitColumn } from '@/ui/kit';
import { enumLabel } from '@tvh/common/naming/textCase';
import { EXAM_QUALITY } from '../api/assessmentCheckDocuments';

const countBadge = (n: number, tone: 'bad' | 'warn') =>
  n > 0 ? <KitBadge tone={tone}>{n}</KitBadge> : 0;

function PapersTable({ examId }: { examId: string }) {
  const { report, loading, error, reload } = useCheckReport<PaperSummary[]>(
    EXAM_QUALITY,
    'examQuality',
    { exam: examId },
  );
  const [open, setOpen] = useState<string | null>(null);
  const columns: KitColumn<PaperSummary>[] = [
    { head: 'Paper', cell: (p) => p.label },
    { head: 'Status', cell: (p) => enumLabel(p.status) || '—' },
    { head: 'Need a reason', cell: (p) => countBadge(p.blocking, 'bad') },
    { head: 'To check', cell: (p) => countBadge(p.warnings, 'warn') },
    { head: 'Advice', cell: (p) => p.advice },
    {
      head: 'Open',
      cell: (p) => (
        <KitButton kind="ghost" onClick={() => setOpen(p.paperId)}>
          Open
        </KitButton>
      ),
    },
  ];
  if (loading && !report) return <p>Checking every paper…</p>;
  return (
    <>
      <KitTable
        columns={columns}
        rows={report ?? []}
        rowKey="paperId"
        state={{ error }}
        empty="This exam has no question papers you can see."
      />
      {open ? (
        <PaperReportDialog
          paperId={open}
          onClose={() => {
            setOpen(null);
            void reload();
          }}
        />
      ) : null}
    </>
  );
}

export function ExamQualityPage() {
  const { examId = '' } = useParams();
  const navigate = useNavigate();
  const online = useIsOnline();
  const access = useAssessmentQualityAccess();
  return (
    <KitPage
      title="Check papers"
      hint="Problems the inspector finds in this exam's question papers. Papers with problems that would mark students wrongly are listed first."
      actions={
        <KitButton kind="ghost" onClick={() => navigate('..', { relative: 'path' })}>
          Back to the exam
        </KitButton>
      }
    >
      {!online ? (
        <p>Needs a connection.</p>
      ) : access.enabled ? (
        <PapersTable examId={examId} />
      ) : null}
    </KitPage>
  );
}
