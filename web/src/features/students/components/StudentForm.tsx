// The student form of registration and editing: basic, academic, contact and health details
// and the guardians; a candidate sitting an exam only gives the basic details and a paper.
import { useId, useMemo, useState, type ReactNode } from 'react';
import { useLoadFromDB } from '@/ui/data/useLoadFromDB';
import { Upload } from '@/ui/images';
import {
  FieldError,
  KitField,
  KitInput,
  KitRow,
  KitSelect,
  KitSubmitButton,
  useFocusFirstInvalid,
} from '@/ui/kit';
import { enumLabel, titleCase } from '@tvh/common/naming/textCase';
import type { ClassOption } from '../hooks/useActiveClasses';
import { useFetchWhenEmpty } from '../hooks/useFetchWhenEmpty';
import {
  BLOOD_TYPES,
  GENOTYPES,
  MIN_SUBJECTS,
  NO_GUARDIAN,
  TOO_FEW_SUBJECTS,
  firstFailingGroup,
  type StudentFormValues,
} from '../studentForm';
import { GuardianForm } from './GuardianForm';
import styles from './StudentForm.module.css';

export interface StudentFormProps {
  values: StudentFormValues;
  onChange: (values: StudentFormValues) => void;
  classes: readonly ClassOption[];
  houses: readonly string[];
  schoolId: string | null;
  isOnline: boolean;
  /** The registration form offers the candidate switch; editing keeps the record's kind. */
  allowCandidateSwitch: boolean;
  offlineNote: string;
  submitLabel: string;
  busyLabel: string;
  busy: boolean;
  onSubmit: () => void;
  /** Shown when the checks fail; nothing is sent. */
  onInvalid: (message: string) => void;
}

type Row = Record<string, unknown>;

function Section({ title, children }: { title: string; children: ReactNode }) {
  return (
    <fieldset className={styles.section}>
      <legend className={styles.legend}>{title}</legend>
      {children}
    </fieldset>
  );
}

const short = (touched: boolean, value: string, min: number) =>
  touched && value.trim().length < min ? `At least ${min} characters` : undefined;
const missing = (touched: boolean, value: unknown) => (touched && !value ? 'Required' : undefined);

export function StudentForm({
  values,
  onChange,
  classes,
  houses,
  schoolId,
  isOnline,
  allowCandidateSwitch,
  offlineNote,
  submitLabel,
  busyLabel,
  busy,
  onSubmit,
  onInvalid,
}: StudentFormProps) {
  const [touched, setTouched] = useState(false);
  const { formRef, focusFirstInvalid } = useFocusFirstInvalid();
  const set = <K extends keyof StudentFormValues>(key: K, value: StudentFormValues[K]) =>
    onChange({ ...values, [key]: value });
  const input = (key: keyof StudentFormValues) => (e: { target: { value: string } }) =>
    set(key, e.target.value as never);
  const enrolled = !values.isExternalCandidate;

  const subjects = useLoadFromDB({ store: 'subjects', pageSize: 500 });
  useFetchWhenEmpty('subjects', { school: schoolId }, subjects, { enabled: !!schoolId });
  const examTypes = useLoadFromDB({ store: 'exam_types', pageSize: 200 });
  const clubs = useLoadFromDB({ store: 'clubs', pageSize: 200 });

  const sortedSubjects = useMemo(
    () =>
      [...subjects.items].sort((a, b) => String(a.name ?? '').localeCompare(String(b.name ?? ''))),
    [subjects.items],
  );
  const chosenClass = classes.find((c) => c.id === values.classId);
  const subjectsId = useId();
  // The subjects' and the guardians' rules are told at the fields, as each other field's are.
  const subjectsError =
    touched && values.subjects.length < MIN_SUBJECTS ? TOO_FEW_SUBJECTS : undefined;
  const guardiansError = touched && values.guardians.length < 1 ? NO_GUARDIAN : undefined;

  const submit = () => {
    setTouched(true);
    const problem = firstFailingGroup(values);
    if (problem) {
      onInvalid(problem);
      focusFirstInvalid();
    } else onSubmit();
  };

  const toggleSubject = (id: string) =>
    set(
      'subjects',
      values.subjects.includes(id)
        ? values.subjects.filter((s) => s !== id)
        : [...values.subjects, id],
    );

  return (
    <form
      ref={formRef}
      className={styles.form}
      noValidate
      onSubmit={(e) => {
        e.preventDefault();
        submit();
      }}
    >
      {!isOnline ? <p className={styles.offline}>{offlineNote}</p> : null}
      {allowCandidateSwitch ? (
        <label className={styles.check}>
          <input
            type="checkbox"
            checked={values.isExternalCandidate}
            onChange={(e) => set('isExternalCandidate', e.target.checked)}
          />
          External / exam-only candidate (not enrolled in a class)
        </label>
      ) : null}

      <Section title="Basic info">
        <div className={styles.photoRow}>
          <Upload
            image={values.image || null}
            heading="Passport photograph"
            isOnline={isOnline}
            isTouched={touched}
            id="student-image"
            folder="students"
            enableCrop
            addHandler={(ref) => set('image', ref)}
            cancelHandler={() => set('image', '')}
          />
        </div>
        <KitRow>
          <KitField label="First name" error={short(touched, values.firstName, 3)}>
            <KitInput value={values.firstName} onChange={input('firstName')} />
          </KitField>
          <KitField label="Last name" error={short(touched, values.lastName, 3)}>
            <KitInput value={values.lastName} onChange={input('lastName')} />
          </KitField>
        </KitRow>
        <KitRow>
          <KitField label="Date of birth" error={missing(touched, values.dob)}>
            <KitInput type="date" value={values.dob} onChange={input('dob')} />
          </KitField>
          <KitField label="Sex" error={missing(touched, values.sex)}>
            <KitSelect
              value={values.sex}
              placeholder="Choose"
              options={[
                ['MALE', 'Male'],
                ['FEMALE', 'Female'],
              ]}
              onChange={input('sex')}
            />
          </KitField>
        </KitRow>
        <KitRow>
          <KitField label="Nationality" error={short(touched, values.nationality, 3)}>
            <KitInput value={values.nationality} onChange={input('nationality')} />
          </KitField>
          <KitField label="State of origin" error={short(touched, values.soo, 3)}>
            <KitInput value={values.soo} onChange={input('soo')} />
          </KitField>
        </KitRow>
        <KitRow>
          <KitField label="Religion" error={short(touched, values.religion, 3)}>
            <KitInput value={values.religion} onChange={input('religion')} />
          </KitField>
          <KitField label="Preferred language" error={short(touched, values.preferredLanguage, 3)}>
            <KitInput value={values.preferredLanguage} onChange={input('preferredLanguage')} />
          </KitField>
        </KitRow>
        <KitRow>
          <KitField label="Hobbies (separated by commas)" error={short(touched, values.hobbies, 3)}>
            <KitInput value={values.hobbies} onChange={input('hobbies')} />
          </KitField>
          <KitField label="House">
            <KitInput value={values.house} list="student-house-options" onChange={input('house')} />
            <datalist id="student-house-options">
              {houses.map((h) => (
                <option key={h} value={h} />
              ))}
            </datalist>
          </KitField>
        </KitRow>
        <KitRow>
          <KitField label="Email (optional)">
            <KitInput type="email" value={values.email} onChange={input('email')} />
          </KitField>
          <KitField label="Phone (optional)">
            <KitInput type="tel" value={values.phone} onChange={input('phone')} />
          </KitField>
        </KitRow>
        <KitRow>
          <KitField label="Club">
            <KitSelect
              value={values.club}
              placeholder="No club"
              options={clubs.items.map((c) => [String(c.id), titleCase(c.name)] as const)}
              onChange={input('club')}
            />
          </KitField>
          <KitField label="Department">
            <KitSelect
              value={values.department}
              placeholder="None"
              options={[
                ['art', 'Art'],
                ['commercial', 'Commercial'],
                ['science', 'Science'],
              ]}
              onChange={input('department')}
            />
          </KitField>
        </KitRow>
        <label className={styles.check}>
          <input
            type="checkbox"
            checked={values.transportationSystem}
            onChange={(e) => set('transportationSystem', e.target.checked)}
          />
          Use transport system
        </label>
      </Section>

      <Section title="Academic info">
        <KitRow>
          <KitField label="Student ID" error={short(touched, values.studentId, 4)}>
            <KitInput value={values.studentId} onChange={input('studentId')} />
          </KitField>
          {!enrolled ? (
            <KitField label="Exam paper">
              <KitSelect
                value={values.externalExamType}
                placeholder="Choose the paper"
                options={examTypes.items.map(
                  (t: Row) => [String(t.id), enumLabel(String(t.type ?? ''))] as const,
                )}
                onChange={input('externalExamType')}
              />
            </KitField>
          ) : null}
        </KitRow>
        {enrolled ? (
          <>
            <KitRow>
              <KitField label="Class">
                <KitSelect
                  value={values.classId}
                  placeholder="Choose a class"
                  options={classes.map((c) => [c.id, c.name] as const)}
                  onChange={(e) => onChange({ ...values, classId: e.target.value, sectionId: '' })}
                />
              </KitField>
              <KitField label="Section" error={missing(touched, values.sectionId)}>
                <KitSelect
                  value={values.sectionId}
                  placeholder="Choose a section"
                  disabled={!chosenClass}
                  options={(chosenClass?.sections ?? []).map(
                    (s) => [s.id, `Section ${titleCase(s.section, true)}`] as const,
                  )}
                  onChange={input('sectionId')}
                />
              </KitField>
            </KitRow>
            <div
              className={styles.subjects}
              role="group"
              aria-labelledby={`${subjectsId}-label`}
              aria-describedby={subjectsError ? `${subjectsId}-error` : undefined}
            >
              <span id={`${subjectsId}-label`} className={styles.subjectsLabel}>
                {`Subjects (${values.subjects.length} chosen, at least ${MIN_SUBJECTS})`}
              </span>
              {sortedSubjects.length === 0 ? (
                <p className={styles.muted}>No subjects have been set up yet.</p>
              ) : (
                <div className={styles.subjectGrid}>
                  {sortedSubjects.map((s) => (
                    <label key={String(s.id)} className={styles.check}>
                      <input
                        type="checkbox"
                        checked={values.subjects.includes(String(s.id))}
                        onChange={() => toggleSubject(String(s.id))}
                        aria-invalid={subjectsError ? true : undefined}
                        aria-describedby={subjectsError ? `${subjectsId}-error` : undefined}
                      />
                      {titleCase(s.name)}
                    </label>
                  ))}
                </div>
              )}
              {subjectsError ? (
                <FieldError id={`${subjectsId}-error`}>{subjectsError}</FieldError>
              ) : null}
            </div>
          </>
        ) : null}
      </Section>

      {enrolled ? (
        <>
          <Section title="Contact info">
            <KitRow>
              <KitField label="Street" error={short(touched, values.street, 5)}>
                <KitInput value={values.street} onChange={input('street')} />
              </KitField>
              <KitField label="City" error={short(touched, values.city, 3)}>
                <KitInput value={values.city} onChange={input('city')} />
              </KitField>
              <KitField label="State" error={short(touched, values.state, 3)}>
                <KitInput value={values.state} onChange={input('state')} />
              </KitField>
            </KitRow>
          </Section>
          <Section title="Health info">
            <KitRow>
              <KitField label="Blood type" error={missing(touched, values.bloodType)}>
                <KitSelect
                  value={values.bloodType}
                  placeholder="Choose"
                  options={BLOOD_TYPES.map((b) => [b, b] as const)}
                  onChange={input('bloodType')}
                />
              </KitField>
              <KitField label="Genotype" error={missing(touched, values.genotype)}>
                <KitSelect
                  value={values.genotype}
                  placeholder="Choose"
                  options={GENOTYPES.map((g) => [g, g] as const)}
                  onChange={input('genotype')}
                />
              </KitField>
            </KitRow>
            <KitRow>
              <KitField
                label="Allergies (separated by commas)"
                error={short(touched, values.allergies, 4)}
              >
                <KitInput value={values.allergies} onChange={input('allergies')} />
              </KitField>
              <KitField
                label="Medical conditions (separated by commas)"
                error={short(touched, values.medicalConditions, 4)}
              >
                <KitInput value={values.medicalConditions} onChange={input('medicalConditions')} />
              </KitField>
            </KitRow>
            <KitRow>
              <KitField
                label="Emergency contact"
                error={short(touched, values.emergencyContact, 10)}
              >
                <KitInput value={values.emergencyContact} onChange={input('emergencyContact')} />
              </KitField>
            </KitRow>
          </Section>
          <Section title="Guardians">
            <GuardianForm
              guardians={values.guardians}
              onChange={(g) => set('guardians', g)}
              missing={guardiansError}
            />
          </Section>
        </>
      ) : null}

      <div className={styles.submitRow}>
        <KitSubmitButton busy={busy} busyLabel={busyLabel}>
          {submitLabel}
        </KitSubmitButton>
      </div>
    </form>
  );
}
