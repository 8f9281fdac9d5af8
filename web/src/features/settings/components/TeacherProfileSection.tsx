import { useState } from 'react';
import { StaffTitleInput } from '@/ui/components/StaffTitleInput';
import { useIsOnline } from '@/ui/data/onlineFlag';
import { formatDate } from '@tvh/common/dates/formatDate';
import { Upload } from '@/ui/images/Upload';
import { KitBadge } from '@/ui/kit/KitBadge';
import { KitField } from '@/ui/kit/KitField';
import { KitSelect } from '@/ui/kit/KitControls';
import { displayName } from '@tvh/common/naming/personName';
import { TEACHER_DEPARTMENTS } from '@tvh/common/naming/teacherDepartments';
import { titleCase } from '@tvh/common/naming/textCase';
import type { StoredRecord } from '@/ui/store/records';
import { useTeacherSectionSave } from '../hooks/useTeacherSectionSave';
import { codeWords, initialsOf, isApproved } from '../teacherLabels';
import { profileForm, profileInput, type ProfileForm } from '../teacherProfile';
import { EditableSection } from './EditableSection';
import { FormGrid, ReadOnlyValue, TextField } from './FormGrid';
import styles from './TeacherProfileSection.module.css';

const text = (v: unknown) => (typeof v === 'string' ? v : '');

const SEXES: ReadonlyArray<readonly [string, string]> = [
  ['MALE', 'Male'],
  ['FEMALE', 'Female'],
];

const DEPARTMENT_OPTIONS = TEACHER_DEPARTMENTS.map((d) => [d, codeWords(d)] as const);

function ProfileHeader({ teacher, image }: { teacher: StoredRecord; image: string }) {
  const status = text(teacher.status);
  return (
    <div className={styles.header}>
      {image ? (
        <img src={image} alt="" className={styles.photo} />
      ) : (
        <span className={styles.initials} aria-hidden="true">
          {initialsOf(teacher)}
        </span>
      )}
      <div className={styles.who}>
        <span className={styles.name}>{displayName(teacher)}</span>
        <span className={styles.email}>{text(teacher.email)}</span>
        <span className={styles.chips}>
          {status ? (
            <KitBadge tone={isApproved(teacher) ? 'ok' : 'warn'}>{codeWords(status)}</KitBadge>
          ) : null}
          {text(teacher.employmentType) ? (
            <KitBadge tone="info">{codeWords(teacher.employmentType)}</KitBadge>
          ) : null}
          {teacher.classTeacher === true ? <KitBadge tone="info">Class Teacher</KitBadge> : null}
          {teacher.departmentHead === true ? <KitBadge tone="info">Dept. Head</KitBadge> : null}
        </span>
      </div>
    </div>
  );
}

export function TeacherProfileSection({ teacher }: { teacher: StoredRecord }) {
  const { saveFields } = useTeacherSectionSave();
  const online = useIsOnline();
  const [form, setForm] = useState<ProfileForm>(() => profileForm(teacher));
  // A new key sets the photo field back to the stored photo when its choice is cancelled.
  const [photoField, setPhotoField] = useState(0);
  const set = (key: keyof ProfileForm) => (value: string) =>
    setForm((f) => ({ ...f, [key]: value }));

  const restorePhoto = () => {
    setForm((f) => ({ ...f, image: text(teacher.image) }));
    setPhotoField((n) => n + 1);
  };

  return (
    <EditableSection
      section="profile"
      title="Profile"
      saveLabel="Save Profile"
      onSave={() => saveFields(profileInput(form), 'Profile updated')}
      onCancel={() => {
        setForm(profileForm(teacher));
        setPhotoField((n) => n + 1);
      }}
      view={
        <>
          <ProfileHeader teacher={teacher} image={form.image} />
          <FormGrid>
            <ReadOnlyValue label="Title" value={form.title.trim()} />
            <ReadOnlyValue label="First name" value={titleCase(form.firstName.trim() || null)} />
            <ReadOnlyValue label="Last name" value={titleCase(form.lastName.trim() || null)} />
            <ReadOnlyValue label="Phone" value={form.phone} />
            <ReadOnlyValue label="Sex" value={codeWords(form.sex)} />
            <ReadOnlyValue label="Date of birth" value={formatDate(form.dob)} />
            <ReadOnlyValue label="Department" value={codeWords(form.department)} />
            <ReadOnlyValue label="Specialization" value={form.specialization} />
            <ReadOnlyValue label="Qualification" value={form.qualification} />
          </FormGrid>
        </>
      }
      edit={
        <>
          <Upload
            key={photoField}
            heading="Profile Photo"
            image={form.image || null}
            folder="teachers"
            allowUrl
            isOnline={online}
            addHandler={set('image')}
            cancelHandler={restorePhoto}
          />
          <FormGrid>
            <KitField label="Title">
              <StaffTitleInput value={form.title} onChange={set('title')} />
            </KitField>
            <TextField label="First name" value={form.firstName} onChange={set('firstName')} />
            <TextField label="Last name" value={form.lastName} onChange={set('lastName')} />
            <TextField
              label="Phone"
              type="tel"
              placeholder="+234 000 0000"
              value={form.phone}
              onChange={set('phone')}
            />
            <KitField label="Sex">
              <KitSelect
                options={SEXES}
                placeholder="Select"
                value={form.sex}
                onChange={(e) => set('sex')(e.target.value)}
              />
            </KitField>
            <TextField label="Date of birth" type="date" value={form.dob} onChange={set('dob')} />
            <KitField label="Department">
              <KitSelect
                options={DEPARTMENT_OPTIONS}
                placeholder="Select department"
                value={form.department}
                onChange={(e) => set('department')(e.target.value)}
              />
            </KitField>
            <TextField
              label="Specialization"
              placeholder="e.g. Calculus, Literature"
              value={form.specialization}
              onChange={set('specialization')}
            />
            <TextField
              label="Qualification"
              placeholder="e.g. B.Ed Mathematics"
              value={form.qualification}
              onChange={set('qualification')}
            />
          </FormGrid>
        </>
      }
    />
  );
}
