// "Midterm reports": every mid-term report of the chosen session, term and class, as cards that
// open on the report's figures, with the status moves, the parents' comment and generation.
import { RefreshCw, Sparkles } from 'lucide-react';
import { useMemo, useState } from 'react';
import { useIsOnline } from '@/ui/data/onlineFlag';
import { useLoadFromDB } from '@/ui/data/useLoadFromDB';
import { KitButton, KitPage, KitSelect } from '@/ui/kit';
import { SessionTermPicker, useSessions } from '@/ui/sessions';
import { sessionTermFilter } from '@tvh/common/sessions/sessionTermFilter';
import { EmptyNote } from '../components/EmptyNote';
import { MidTermCard } from './MidTermCard';
import { MidTermGenerateDialog } from './MidTermGenerateDialog';
import { StatTiles } from '../components/StatTiles';
import { useActiveSectionChoices } from './useActiveSectionChoices';
import { useMidTermActions } from './useMidTermActions';
import { MID_TERM_STATS } from './midTermStats';
import { readReport, type WeeklyReport } from '../weekly/weeklyReportRecord';
import cardStyles from './MidTermCard.module.css';
import styles from './AdminMidTermReports.module.css';

const LIST_LIMIT = 200;

export function AdminMidTermReports() {
  const online = useIsOnline();
  const sessions = useSessions();
  const sections = useActiveSectionChoices();
  const [choice, setChoice] = useState({ sessionId: '', termId: '' });
  const [classId, setClassId] = useState('');
  const [generating, setGenerating] = useState(false);
  const [busyId, setBusyId] = useState<string | null>(null);

  const termId = sessionTermFilter(choice, sessions.termIdsOf);
  const list = useLoadFromDB({
    store: 'mid_term_reports_with_details',
    pageSize: LIST_LIMIT,
    filters: { termId, classId: classId || undefined },
    orderBy: 'updated_at DESC',
  });
  const reports = useMemo(() => list.items.map((r) => readReport(r)), [list.items]);
  const actions = useMidTermActions(list.reload);

  const busyWhile = async (report: WeeklyReport, work: () => Promise<unknown>) => {
    setBusyId(report.id);
    try {
      await work();
    } finally {
      setBusyId(null);
    }
  };

  return (
    <KitPage
      title="Midterm reports"
      hint="Half-term academic progress, attendance, and CASS"
      actions={
        <>
          <KitButton kind="ghost" onClick={() => void list.reload()}>
            <RefreshCw size={14} aria-hidden /> Refresh
          </KitButton>
          <KitButton
            disabled={!online}
            title={online ? undefined : 'Generating needs a connection'}
            onClick={() => setGenerating(true)}
          >
            <Sparkles size={14} aria-hidden /> Generate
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
        />
        <KitSelect
          aria-label="Class"
          value={classId}
          placeholder="All classes"
          options={sections}
          onChange={(e) => setClassId(e.target.value)}
        />
      </div>
      <StatTiles
        stats={MID_TERM_STATS.map(
          ([label, counts]) => [label, reports.filter(counts).length] as const,
        )}
      />
      {list.loading && !list.firstReadDone ? (
        <EmptyNote>Loading reports…</EmptyNote>
      ) : list.error ? (
        <EmptyNote alert>{list.error}</EmptyNote>
      ) : reports.length ? (
        <ul className={cardStyles.cards}>
          {reports.map((report) => (
            <MidTermCard
              key={report.id}
              report={report}
              online={online}
              busy={busyId === report.id}
              onMove={(r) => void busyWhile(r, () => actions.move(r.id, r.status))}
              onSaveComment={(r, text) =>
                void busyWhile(r, () => actions.saveParentComment(r.id, text))
              }
            />
          ))}
        </ul>
      ) : (
        <EmptyNote>No midterm reports yet — generate some above.</EmptyNote>
      )}
      {generating ? (
        <MidTermGenerateDialog
          sessions={sessions}
          sections={sections}
          onClose={() => setGenerating(false)}
          onGenerated={actions.pullAndReread}
        />
      ) : null}
    </KitPage>
  );
}
