// The tracker's coverage table: per class and subject, the scheme, the server's reading of what
// is taught so far, and the way into its weeks and its results by topic.
import { CalendarCheck, ListChecks } from 'lucide-react';
import { useState } from 'react';
import { KitBadge, KitButton, KitTable, type KitColumn } from '@/ui/kit';
import { nameText } from '@tvh/common/naming/personName';
import { sentenceCase } from '@tvh/common/naming/textCase';
import { counted } from '@tvh/common/naming/counted';
import type { ServerAnswer } from '../hooks/useServerAnswer';
import {
  lessonNoteText,
  rowLabel,
  type CoverageRow,
  type RowChoice,
  type TeachingCoverage,
} from '../quality/trackerModel';
import { QualityWeeksDialog } from './QualityWeeksDialog';
import { DataNotes } from './QualityParts';
import styles from './TeachingQuality.module.css';

export function QualityCoverage({
  coverage,
  termId,
  onTopics,
}: {
  coverage: ServerAnswer<TeachingCoverage>;
  termId: string | null;
  onTopics: (row: RowChoice) => void;
}) {
  const [weeksOf, setWeeksOf] = useState<CoverageRow | null>(null);
  const columns: KitColumn<CoverageRow>[] = [
    {
      head: 'Class and subject',
      cell: (r) => (
        <>
          <strong>{rowLabel(r)}</strong>
          <div className={styles.sub}>
            {r.teacherNames.length
              ? r.teacherNames.map(nameText).join(', ')
              : 'No teacher assigned'}
          </div>
        </>
      ),
    },
    {
      head: 'Scheme of work',
      cell: (r) =>
        r.schemeId ? (
          <>
            {sentenceCase(r.schemeStatus ?? '')}
            <div className={styles.sub}>{counted(r.plannedWeeks, 'week')} planned</div>
          </>
        ) : (
          <KitBadge tone="warn">None</KitBadge>
        ),
    },
    {
      head: 'Taught so far',
      cell: (r) => {
        const notes = lessonNoteText(r.lessonNotes, r.termLessonNote);
        return (
          <>
            {r.reading}
            {notes ? <div className={styles.sub}>{notes}</div> : null}
          </>
        );
      },
    },
    {
      // The kit's action column: the row's buttons stay on one line at its end.
      head: '',
      cell: (r) => (
        <div className={styles.actions}>
          <KitButton kind="ghost" disabled={!r.schemeId} onClick={() => setWeeksOf(r)}>
            <CalendarCheck size={16} aria-hidden /> Weeks
          </KitButton>
          <KitButton
            kind="ghost"
            onClick={() =>
              onTopics({
                classSectionId: r.classSectionId,
                subjectId: r.subjectId,
                label: rowLabel(r),
              })
            }
          >
            <ListChecks size={16} aria-hidden /> Results by topic
          </KitButton>
        </div>
      ),
    },
  ];
  return (
    <>
      <KitTable
        columns={columns}
        rows={coverage.data?.rows ?? []}
        state={{ loading: coverage.loading, error: coverage.error }}
        empty="No subjects are assigned to a teacher, and no scheme of work exists, for this term."
      />
      <DataNotes notes={coverage.error ? [] : (coverage.data?.dataNotes ?? [])} />
      {weeksOf && termId ? (
        <QualityWeeksDialog
          row={weeksOf}
          termId={termId}
          onMarked={() => void coverage.reload()}
          onClose={() => setWeeksOf(null)}
        />
      ) : null}
    </>
  );
}
