// The set's details: assessment, paper, subject, class, instructions and how it is saved.
import { KitField, KitInput, KitModal, KitSelect, KitTextArea } from '@/ui/kit';
import { classNameOf } from '@tvh/common/naming/classNameOf';
import { titleCase } from '@tvh/common/naming/textCase';
import { PAPERS } from '@tvh/common/questionSets/questionSetTypes';
import { subjectLabel } from '@tvh/common/questionSets/questionSetLabels';
import { detailsComplete, type SetDetails } from './saveInput';

export interface Assessment {
  id: string;
  name?: string | null;
  types?: Array<{ id: string; type?: string | null }> | null;
}

export interface SubjectEntry {
  subject: { id: string; name?: string | null };
  classes: number[];
}

export function DetailsDialog({
  isNew,
  saveMode,
  saving,
  details,
  setDetails,
  assessments,
  subjects,
  classNames,
  totalPoints,
  onCancel,
  onConfirm,
}: {
  isNew: boolean;
  saveMode: boolean;
  saving: boolean;
  details: SetDetails;
  setDetails: (d: SetDetails) => void;
  assessments: readonly Assessment[];
  subjects: readonly SubjectEntry[];
  classNames: readonly string[];
  totalPoints: number;
  onCancel: () => void;
  onConfirm: () => void;
}) {
  const exam = assessments.find((a) => a.id === details.examId);
  const subject = subjects.find((s) => s.subject.id === details.subjectId);
  const set = (patch: Partial<SetDetails>) => setDetails({ ...details, ...patch });
  const label = saveMode && saving ? 'Saving…' : isNew ? 'Save Question' : 'Save Changes';
  return (
    <KitModal
      title={isNew ? 'New Question' : 'Edit Question'}
      onClose={onCancel}
      onSave={onConfirm}
      saveLabel={saveMode ? label : 'Continue'}
      canSave={!saving && (!saveMode || detailsComplete(details))}
      closeOnOutsideClick
    >
      <KitField label="Exam *">
        <KitSelect
          value={details.examId ?? ''}
          placeholder="Choose exam"
          options={assessments.map((a): [string, string] => [a.id, titleCase(a.name ?? '')])}
          onChange={(e) => set({ examId: e.target.value || null, examTypeId: null })}
        />
      </KitField>
      <KitField label="Exam Type *">
        <KitSelect
          value={details.examTypeId ?? ''}
          placeholder="Choose exam type"
          options={(exam?.types ?? []).map((t): [string, string] => [
            t.id,
            titleCase(t.type ?? ''),
          ])}
          onChange={(e) => set({ examTypeId: e.target.value || null })}
        />
      </KitField>
      <KitField label="Paper">
        <KitSelect
          value={details.paper}
          placeholder="Choose paper type"
          options={PAPERS.map((p): [string, string] => [p, titleCase(p)])}
          onChange={(e) => set({ paper: e.target.value })}
        />
      </KitField>
      <KitField label="Save as">
        <KitSelect
          value={details.status}
          options={[
            ['DRAFT', 'Draft'],
            ['SUBMITTED', 'Submitted'],
          ]}
          onChange={(e) => set({ status: e.target.value })}
        />
      </KitField>
      <KitField label="Subject *">
        <KitSelect
          value={details.subjectId ?? ''}
          placeholder="— None —"
          options={subjects.map((s): [string, string] => [
            s.subject.id,
            subjectLabel(s.subject.name),
          ])}
          onChange={(e) => set({ subjectId: e.target.value || null, classLevel: null })}
        />
      </KitField>
      <KitField label="Class *">
        <KitSelect
          value={details.classLevel === null ? '' : String(details.classLevel)}
          placeholder="— None —"
          options={(subject?.classes ?? []).map((c): [string, string] => [
            String(c),
            classNameOf(c, classNames),
          ])}
          onChange={(e) =>
            set({ classLevel: e.target.value === '' ? null : Number(e.target.value) })
          }
        />
      </KitField>
      <KitField label="Total Points">
        <KitInput readOnly value={String(totalPoints || 0)} />
      </KitField>
      <KitField label="Instructions (one per line)">
        <KitTextArea
          rows={4}
          value={details.instructions}
          placeholder="Write general instructions for this exam here…"
          onChange={(e) => set({ instructions: e.target.value })}
        />
      </KitField>
    </KitModal>
  );
}

/** Entries of one subject merged, their class levels united and in order. */
export function mergeSubjectEntries(entries: readonly SubjectEntry[]): SubjectEntry[] {
  const byId = new Map<string, SubjectEntry>();
  for (const e of entries) {
    const known = byId.get(e.subject.id);
    const classes = [...new Set([...(known?.classes ?? []), ...(e.classes ?? [])])].sort(
      (a, b) => a - b,
    );
    byId.set(e.subject.id, { subject: known?.subject ?? e.subject, classes });
  }
  return [...byId.values()];
}
