// The class editor: one student's report of the week, written by hand, saved as a draft or
// submitted. It takes the place of the cards until it is saved or cancelled.
import { HOMEWORK_QUALITIES, PERFORMANCE_LEVELS } from '@tvh/common/config/weeklyReportStatus';
import { KitField, KitInput, KitSelect } from '@/ui/kit';
import { titleCase } from '@tvh/common/naming/textCase';
import {
  ATTENDANCE_FIELDS,
  AUTO_OVERALL,
  classFormOf,
  classFormProblem,
  type ClassReportForm,
} from './classReportForm';
import type { WeeklyReport } from './weeklyReportRecord';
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

export interface ClassReportEditorProps {
  studentName: string;
  report: WeeklyReport | null;
  onCancel: () => void;
  /** Saves the form; resolves true when it was kept. */
  onSave: (form: ClassReportForm) => Promise<boolean>;
}

export function ClassReportEditor({
  studentName,
  report,
  onCancel,
  onSave,
}: ClassReportEditorProps) {
  const { form, set, problem, saving, save } = useEditorForm(
    () => classFormOf(report),
    classFormProblem,
    onSave,
  );

  return (
    <EditorFrame
      label={`Weekly report of ${studentName}`}
      studentName={studentName}
      problem={problem}
      onCancel={onCancel}
    >
      <section className={styles.section} aria-label="Academic Progress">
        <h3 className={styles.heading}>Academic Progress</h3>
        {form.subjects.length ? (
          form.subjects.map((s, i) => {
            const name = s.subjectName ? titleCase(s.subjectName, true) : 'Subject';
            const change = (patch: Partial<typeof s>) =>
              set({ subjects: patchedAt(form.subjects, i, patch) });
            return (
              <SubjectFields
                key={`${s.subjectId}-${i}`}
                legend={name}
                name={name}
                subject={s}
                qualities={HOMEWORK_QUALITIES}
                commentPlaceholder={s.autoComment}
                onChange={change}
              >
                <KitField label="Avg Grade (%)">
                  <KitInput
                    aria-label={`${name} average grade`}
                    inputMode="decimal"
                    value={s.grade}
                    onChange={(e) => change({ grade: e.target.value })}
                  />
                </KitField>
              </SubjectFields>
            );
          })
        ) : (
          <p className={styles.none}>
            No subjects recorded. Auto-generate to populate from grades.
          </p>
        )}
        <div className={styles.overall}>
          <KitField label="Overall Performance">
            <KitSelect
              value={form.overall}
              placeholder="— Auto (from subjects) —"
              options={PERFORMANCE_LEVELS}
              onChange={(e) => set({ overall: e.target.value || AUTO_OVERALL })}
            />
          </KitField>
        </div>
      </section>

      <AttendanceSection
        fields={ATTENDANCE_FIELDS}
        values={form.attendance}
        onChange={(attendance) => set({ attendance })}
      />
      <BehaviourSection
        heading="Behaviour & Performance"
        values={form}
        notesPlaceholder="Additional behavioral observations…"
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

      <TeacherCommentsSection
        value={form.teacherComments}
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
