// The mid-term editor: one student's first half of term, written by hand, saved as a draft or
// submitted. It takes the place of the cards until it is saved or cancelled.
import {
  MID_TERM_ATTENDANCE,
  midTermFormOf,
  midTermFormProblem,
  type MidTermForm,
} from './midTermForm';
import type { WeeklyReport } from '../weekly/weeklyReportRecord';
import {
  AttendanceSection,
  BehaviourSection,
  EditorFrame,
  patchedAt,
  SaveFooter,
  SubjectFields,
  TagList,
  TeacherCommentsSection,
  useEditorForm,
} from '../classTab/ClassEditorParts';
import styles from '../classTab/ClassReportEditor.module.css';

const HOMEWORK_QUALITIES = ['EXCELLENT', 'GOOD', 'FAIR', 'POOR'] as const;

export interface MidTermEditorProps {
  studentName: string;
  /** "<term name>" and " · <start> – <end>" when the period is known. */
  periodLine: string;
  report: WeeklyReport | null;
  onCancel: () => void;
  /** Saves the form; resolves true when it was kept. */
  onSave: (form: MidTermForm) => Promise<boolean>;
}

export function MidTermEditor({
  studentName,
  periodLine,
  report,
  onCancel,
  onSave,
}: MidTermEditorProps) {
  const { form, set, problem, saving, save } = useEditorForm(
    () => midTermFormOf(report),
    midTermFormProblem,
    onSave,
  );

  return (
    <EditorFrame
      label={`Mid-term report of ${studentName}`}
      studentName={studentName}
      subtitle={periodLine}
      problem={problem}
      onCancel={onCancel}
    >
      <section className={styles.section} aria-label="Academic Progress">
        <h3 className={styles.heading}>Academic Progress</h3>
        {form.subjects.length ? (
          form.subjects.map((s, i) => (
            <SubjectFields
              key={`${s.name}-${i}`}
              legend={s.line}
              name={s.name}
              subject={s}
              qualities={HOMEWORK_QUALITIES}
              onChange={(patch) => set({ subjects: patchedAt<typeof s>(form.subjects, i, patch) })}
            />
          ))
        ) : (
          <p className={styles.none}>
            No subjects recorded. Generate the report to fill this from the student&apos;s grades.
          </p>
        )}
      </section>

      <AttendanceSection
        fields={MID_TERM_ATTENDANCE}
        values={form.attendance}
        onChange={(attendance) => set({ attendance })}
      />
      <BehaviourSection
        heading="Behaviour"
        values={form}
        notesPlaceholder="Behaviour this half of the term…"
        onChange={set}
      />

      <div className={styles.grid2}>
        <TagList
          label="Strengths"
          tags={form.strengths}
          onChange={(strengths) => set({ strengths })}
        />
        <TagList
          label="Areas for Improvement"
          tags={form.areas}
          onChange={(areas) => set({ areas })}
        />
      </div>
      <TagList
        label="Recommendations"
        tags={form.recommendations}
        onChange={(recommendations) => set({ recommendations })}
      />

      <TeacherCommentsSection
        value={form.teacherComments}
        placeholder="Overall comments for this student's first half of term…"
        onChange={(teacherComments) => set({ teacherComments })}
      />
      <SaveFooter
        status={form.status}
        saving={saving}
        onStatus={(status) => set({ status })}
        onCancel={onCancel}
        onSave={() => void save()}
      />
    </EditorFrame>
  );
}
