// The administrator's actions on one student. Those that need the server are disabled offline.
import { useState } from 'react';
import { useNavigate } from 'react-router-dom';
import { MessageStudentDialog } from '@/ui/discipline';
import { confirmAction, KitButton, useNotify } from '@/ui/kit';
import { displayName } from '@tvh/common/naming/personName';
import { useDeleteStudent, useSetStudentActive } from '../api/studentStatus';
import type { StudentRecordView } from '../studentPageRecord';
import { ConvertCandidateForm } from './ConvertCandidateForm';
import { StudentActionDialog } from './StudentActionDialog';

export const NEEDS_SERVER = 'Requires internet';

type Open = null | 'message' | 'action' | 'convert';

export function messageSentText(count: number): string {
  return count === 1 ? 'Message sent' : `Message sent to ${count} people`;
}

export const DELETE_BODY = (name: string) =>
  `${name} will be permanently removed from the school, their class and any parent links. Grades, attendance and reports already recorded are kept. This can't be undone — deactivate instead if you may need the record again.`;

export function StudentActions({
  student,
  isOnline,
  onChanged,
}: {
  student: StudentRecordView;
  isOnline: boolean;
  onChanged(): void;
}) {
  const notify = useNotify();
  const navigate = useNavigate();
  const [open, setOpen] = useState<Open>(null);
  const statusChange = useSetStudentActive();
  const deletion = useDeleteStudent();
  const busy = statusChange.saving || deletion.saving;
  const id = String(student.id);
  const name = displayName({ ...student, __typename: 'Student' });
  const online = { disabled: !isOnline || busy, title: isOnline ? undefined : NEEDS_SERVER };
  const external = student.isExternalCandidate === true || student.isExternalCandidate === 1;
  const active = student.isActive !== false;

  const toggleActive = async () => {
    const ok = await confirmAction(
      active
        ? 'Deactivate this student? The student will be marked inactive — their record is kept, and they can be reactivated later.'
        : 'Reactivate this student? The student will be marked active again.',
      { confirmLabel: active ? 'Deactivate' : 'Reactivate' },
    );
    if (!ok) return;
    if (!(await statusChange.run(id, !active))) return;
    notify('success', active ? 'Student deactivated' : 'Student reactivated');
    onChanged();
  };

  const remove = async () => {
    const ok = await confirmAction(`Delete this student? ${DELETE_BODY(name)}`, {
      confirmLabel: 'Delete',
    });
    if (!ok) return;
    if (!(await deletion.run(id))) return;
    notify('success', 'Student deleted');
    navigate('/admin/students');
  };

  return (
    <>
      <KitButton kind="ghost" {...online} onClick={() => setOpen('message')}>
        Send a message
      </KitButton>
      <KitButton {...online} onClick={() => setOpen('action')}>
        Take action
      </KitButton>
      {external ? (
        <KitButton kind="ghost" disabled={busy} onClick={() => setOpen('convert')}>
          Convert to enrolled student
        </KitButton>
      ) : null}
      <KitButton kind="ghost" {...online} onClick={() => void toggleActive()}>
        {active ? 'Deactivate' : 'Reactivate'}
      </KitButton>
      <KitButton kind="danger" {...online} onClick={() => void remove()}>
        Delete
      </KitButton>
      <KitButton kind="ghost" onClick={() => navigate('edit')}>
        Edit Details
      </KitButton>
      {open === 'message' ? (
        <MessageStudentDialog
          student={{ ...student, id }}
          onClose={() => setOpen(null)}
          onSent={(count) => notify('success', messageSentText(count))}
        />
      ) : null}
      {open === 'action' ? (
        <StudentActionDialog
          student={student}
          onClose={() => setOpen(null)}
          onDone={() => {
            setOpen(null);
            onChanged();
          }}
        />
      ) : null}
      {open === 'convert' ? (
        <ConvertCandidateForm
          student={student}
          onClose={() => setOpen(null)}
          onDone={() => {
            setOpen(null);
            onChanged();
          }}
        />
      ) : null}
    </>
  );
}
