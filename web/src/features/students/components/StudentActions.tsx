// The administrator's actions on one student. Those that need the server are disabled offline.
import { useApolloClient } from '@apollo/client';
import { useState } from 'react';
import { useNavigate } from 'react-router-dom';
import { DB } from '../../../db';
import { DELETE_STUDENT, UPDATE_STUDENT } from '../../../sync/operations';
import { mutateOrThrow } from '../../../ui/data/serverCall';
import { failureText } from '../../../ui/failureText';
import { MessageStudentDialog } from '../../../ui/discipline';
import { confirmAction, KitButton, useNotify } from '../../../ui/kit';
import { displayName } from '../../../ui/naming/personName';
import { pickStudentRecord, type StudentRecord } from '../studentForm';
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
  const client = useApolloClient();
  const notify = useNotify();
  const navigate = useNavigate();
  const [open, setOpen] = useState<Open>(null);
  const [busy, setBusy] = useState(false);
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
    setBusy(true);
    try {
      const data = await mutateOrThrow<{ updateStudent?: StudentRecord }>(client, UPDATE_STUDENT, {
        input: { id, isActive: !active },
      });
      const row = pickStudentRecord(data.updateStudent);
      if (row) await DB.put('students', row as never, false);
      notify('success', active ? 'Student deactivated' : 'Student reactivated');
      onChanged();
    } catch (err) {
      notify('error', failureText(err, "Could not update the student's status."));
    } finally {
      setBusy(false);
    }
  };

  const remove = async () => {
    const ok = await confirmAction(`Delete this student? ${DELETE_BODY(name)}`, {
      confirmLabel: 'Delete',
    });
    if (!ok) return;
    setBusy(true);
    try {
      const data = await mutateOrThrow<{
        deleteStudent?: { success?: unknown; message?: unknown } | null;
      }>(client, DELETE_STUDENT, { id });
      const result = data.deleteStudent;
      // Only a plain yes from the server removes the local row.
      if (result?.success !== true)
        throw new Error(typeof result?.message === 'string' ? result.message : '');
      await DB.removeMany('students', [id], { remoteDelete: true });
      notify('success', 'Student deleted');
      navigate('/admin/students');
    } catch (err) {
      notify('error', failureText(err, 'Could not delete the student.'));
    } finally {
      setBusy(false);
    }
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
