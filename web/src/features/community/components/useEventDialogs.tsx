// The dialogs both event pages open over themselves: an event's detail, the event form and
// the delete question. One place holds which is open, so the list and the calendar behave alike.
import { useState, type ReactNode } from 'react';
import type { EventDraft, useEvents } from '../hooks/useEvents';
import type { SchoolEvent } from '../model/schoolEvent';
import { draftOf, EventFormDialog, newEventDraft } from './EventFormDialog';
import { DeleteEventDialog, EventDetailDialog } from './EventPieces';

type Form = { event: SchoolEvent | null; initial: EventDraft };

export interface EventDialogOptions {
  /** The event whose detail is open, or null when none is. */
  openId: string | null;
  onCloseDetail(): void;
  /** After an event is gone, so the page can leave its detail. */
  onDeleted(event: SchoolEvent): void;
}

export function useEventDialogs(
  data: ReturnType<typeof useEvents>,
  { openId, onCloseDetail, onDeleted }: EventDialogOptions,
) {
  const [form, setForm] = useState<Form | null>(null);
  const [deleting, setDeleting] = useState<SchoolEvent | null>(null);
  const open = openId ? (data.events.find((e) => e.id === openId) ?? null) : null;

  const create = (day: string) => setForm({ event: null, initial: newEventDraft(day) });
  const edit = (event: SchoolEvent) => setForm({ event, initial: draftOf(event) });
  const remove = (event: SchoolEvent) => setDeleting(event);

  async function save(draft: EventDraft) {
    if (await data.saveEvent(draft, form?.event ?? null)) setForm(null);
  }

  async function confirmDelete() {
    if (!deleting) return;
    if (!(await data.removeEvent(deleting))) return;
    setDeleting(null);
    onDeleted(deleting);
  }

  const dialogs: ReactNode = (
    <>
      {openId && !form && !deleting ? (
        <EventDetailDialog
          event={open}
          termName={data.termName}
          onClose={onCloseDetail}
          onEdit={() => open && edit(open)}
          onDelete={() => open && remove(open)}
        />
      ) : null}
      {form ? (
        <EventFormDialog
          event={form.event}
          initial={form.initial}
          saving={data.isSaving}
          onSave={(d) => void save(d)}
          onClose={() => setForm(null)}
        />
      ) : null}
      {deleting ? (
        <DeleteEventDialog
          busy={data.deletingId === deleting.id}
          onConfirm={() => void confirmDelete()}
          onClose={() => setDeleting(null)}
        />
      ) : null}
    </>
  );

  return { create, edit, remove, dialogs };
}
