// Changing one teacher: profile, class, permissions, subjects.
import { useNavigate, useParams } from 'react-router-dom';
import { GET_TEACHER_DETAIL, UPDATE_TEACHER_PROFILE } from '../api/staffDocuments';
import { TeacherAvailabilityPanel } from '@/ui/availability';
import { KitButton, KitPage } from '@/ui/kit';
import { staffDisplayName } from '@tvh/common/naming/personName';
import { ClassTeacherSection } from '../components/ClassTeacherSection';
import { FormSection } from '../components/PersonFields';
import { ProfileSection } from '../components/ProfileSection';
import styles from '../components/StaffLayout.module.css';
import { StaffPermissionsEditor } from '../components/StaffPermissionsEditor';
import { TeacherSubjectAssignments } from '../components/TeacherSubjectAssignments';
import { useEditRecord } from '../hooks/useEditRecord';
import { useStaffProfileSave } from '../hooks/useStaffProfileSave';
import { PROFILE_KEYS } from '../profileForm';

export function AdminEditTeacher() {
  const { id = '' } = useParams();
  const navigate = useNavigate();
  const { record, loading, refresh } = useEditRecord(
    'teacher_full_profile',
    GET_TEACHER_DETAIL,
    'teacher',
    id,
  );
  const save = useStaffProfileSave({
    store: 'teachers',
    id,
    document: UPDATE_TEACHER_PROFILE,
    afterSave: refresh,
  });

  if (!id) return <p className={styles.note}>No teacher was specified.</p>;
  if (!record) {
    if (loading) return <p className={styles.note}>Loading teacher…</p>;
    return (
      <KitPage title="This teacher could not be found.">
        <div>
          <KitButton kind="ghost" onClick={() => navigate(-1)}>
            Go back
          </KitButton>
        </div>
      </KitPage>
    );
  }

  return (
    <KitPage title={`Editing ${staffDisplayName(record)}`} hint={String(record.email ?? '')}>
      <div className={styles.form}>
        <ProfileSection
          record={record}
          keys={PROFILE_KEYS}
          onSave={(fields) => save(fields, 'Profile updated')}
        />
        <ClassTeacherSection teacherId={id} />
        <FormSection title="Permissions">
          <StaffPermissionsEditor
            permissions={record.permissions as unknown[] | null}
            onSave={(list) =>
              save({ permissions: list }, 'Permissions updated', 'Could not save permissions.')
            }
          />
        </FormSection>
        <TeacherSubjectAssignments teacherId={id} />
        <FormSection title="Availability">
          <TeacherAvailabilityPanel teacherId={id} name={staffDisplayName(record)} />
        </FormSection>
      </div>
    </KitPage>
  );
}
