// Correcting a student and adding a new one, from the delegated student screens.
import { useState } from 'react';
import { CREATE_STUDENT_RECORD, UPDATE_STUDENT_RECORD } from '../api/delegatedStudentDocuments';
import { useToastedMutation } from '@/ui/data/useServerMutation';
import { KitField, KitInput, KitModal, KitSelect } from '@/ui/kit';
import {
  EMPTY_NEW_STUDENT,
  canAddStudent,
  newStudentInput,
  type NewStudentForm,
} from './studentsScreenModel';
import styles from './StudentsScreen.module.css';

export interface StudentRow {
  id: string;
  studentId?: string | null;
  firstName?: string | null;
  lastName?: string | null;
  email?: string | null;
  phone?: string | null;
  sex?: string | null;
  house?: string | null;
  isActive?: boolean | null;
  isExternalCandidate?: boolean | null;
  class?: {
    id: string;
    section?: string | null;
    class?: { id: string; name?: string | null } | null;
  } | null;
}

interface ModalProps {
  classes: [string, string][];
  onClose: () => void;
  onSaved: () => void;
}

export function EditStudentModal({
  student,
  classes,
  onClose,
  onSaved,
}: ModalProps & { student: StudentRow }) {
  const run = useToastedMutation();
  const [form, setForm] = useState({
    firstName: student.firstName ?? '',
    lastName: student.lastName ?? '',
    email: student.email ?? '',
    phone: student.phone ?? '',
    class: student.class?.id ?? '',
    house: student.house ?? '',
  });
  const [saving, setSaving] = useState(false);
  const set = (key: keyof typeof form) => (e: { target: { value: string } }) =>
    setForm((f) => ({ ...f, [key]: e.target.value }));

  const save = async () => {
    setSaving(true);
    const { class: cls, ...fields } = form;
    const input: Record<string, unknown> = { id: student.id, ...fields };
    if (cls) input.class = cls;
    const done = await run(UPDATE_STUDENT_RECORD, { input }, 'Student updated');
    setSaving(false);
    if (done) onSaved();
  };

  return (
    <KitModal
      title={`Edit ${student.firstName ?? ''} ${student.lastName ?? ''}`.trim()}
      onClose={onClose}
      onSave={() => void save()}
      saving={saving}
      canSave={!!form.firstName.trim() && !!form.lastName.trim()}
    >
      <div className={styles.form}>
        <KitField label="First name">
          <KitInput value={form.firstName} onChange={set('firstName')} />
        </KitField>
        <KitField label="Last name">
          <KitInput value={form.lastName} onChange={set('lastName')} />
        </KitField>
        <KitField label="Email">
          <KitInput type="email" value={form.email} onChange={set('email')} />
        </KitField>
        <KitField label="Phone">
          <KitInput type="tel" value={form.phone} onChange={set('phone')} />
        </KitField>
        <KitField label="Class">
          <KitSelect
            value={form.class}
            onChange={set('class')}
            placeholder="No class"
            options={classes}
          />
        </KitField>
        <KitField label="House">
          <KitInput value={form.house} onChange={set('house')} />
        </KitField>
      </div>
    </KitModal>
  );
}

export function NewStudentModal({
  school,
  classes,
  onClose,
  onSaved,
}: ModalProps & { school: string | null }) {
  const run = useToastedMutation();
  const [form, setForm] = useState<NewStudentForm>(EMPTY_NEW_STUDENT);
  const [saving, setSaving] = useState(false);
  const set = (key: keyof NewStudentForm) => (e: { target: { value: string } }) =>
    setForm((f) => ({ ...f, [key]: e.target.value }));

  const save = async () => {
    setSaving(true);
    const done = await run(
      CREATE_STUDENT_RECORD,
      { input: newStudentInput(form, school) },
      'Student added',
    );
    setSaving(false);
    if (done) onSaved();
  };

  return (
    <KitModal
      title="New student"
      onClose={onClose}
      onSave={() => void save()}
      saving={saving}
      canSave={canAddStudent(form)}
    >
      <div className={styles.form}>
        <KitField label="Student ID">
          <KitInput value={form.studentId} onChange={set('studentId')} />
        </KitField>
        <KitField label="Class">
          <KitSelect
            value={form.class}
            onChange={set('class')}
            placeholder="Choose a class"
            options={classes}
          />
        </KitField>
        <KitField label="First name">
          <KitInput value={form.firstName} onChange={set('firstName')} />
        </KitField>
        <KitField label="Last name" hint="Their first password is the last name in small letters.">
          <KitInput value={form.lastName} onChange={set('lastName')} />
        </KitField>
        <KitField label="Email">
          <KitInput type="email" value={form.email} onChange={set('email')} />
        </KitField>
        <KitField label="Sex">
          <KitSelect
            value={form.sex}
            onChange={set('sex')}
            placeholder="Not set"
            options={[
              ['MALE', 'Male'],
              ['FEMALE', 'Female'],
            ]}
          />
        </KitField>
        <KitField label="Date of birth">
          <KitInput type="date" value={form.dob} onChange={set('dob')} />
        </KitField>
        <KitField label="Guardian's name">
          <KitInput value={form.guardianName} onChange={set('guardianName')} />
        </KitField>
        <KitField label="Guardian's phone">
          <KitInput type="tel" value={form.guardianPhone} onChange={set('guardianPhone')} />
        </KitField>
      </div>
    </KitModal>
  );
}
