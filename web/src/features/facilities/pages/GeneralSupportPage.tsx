// Jobs for the support staff, kept only on the server: the administrator's page and the
// delegated screen of staff holding GENERAL_SUPPORT. Every change is sent at once and the list
// is read again from the server after it.
import { useQuery } from '@apollo/client';
import { Eye, Pencil, Play, Plus, Trash2, Check } from 'lucide-react';
import { useState } from 'react';
import {
  DELETE_SUPPORT_REQUEST,
  SAVE_SUPPORT_REQUEST,
  SUPPORT_REQUESTS,
} from '../api/assetDocuments';
import {
  confirmDelete,
  KitBadge,
  KitButton,
  KitPage,
  KitTable,
  KitTabs,
  type KitColumn,
} from '@/ui/kit';
import { enumLabel } from '@tvh/common/naming/textCase';
import { formatDate } from '@tvh/common/dates/formatDate';
import { useToastedMutation } from '@/ui/data/useServerMutation';
import type { StaffRole } from '@/ui/permissions';
import { FRESH_READ } from '../components/freshRead';
import styles from '../components/AssetForm.module.css';
import { SupportRequestForm, SupportRequestView } from '../support/SupportRequestDialogs';
import {
  canFinish,
  canStart,
  priorityTone,
  REQUEST_TABS,
  requestInput,
  requestStatusTone,
  requestSubline,
  statusOfTab,
  type RequestDraft,
  type RequestTab,
  type SupportRequest,
} from '../support/supportRules';

type Editing = { request: SupportRequest | null } | null;

/** The same screen for the administrator and for staff; `role` only says who opened it. */
export function GeneralSupportPage(_props: { role?: StaffRole }) {
  const run = useToastedMutation();
  const [tab, setTab] = useState<RequestTab>('ALL');
  const [editing, setEditing] = useState<Editing>(null);
  const [viewing, setViewing] = useState<SupportRequest | null>(null);
  const status = statusOfTab(tab);
  const list = useQuery(SUPPORT_REQUESTS, {
    variables: status ? { status } : {},
    fetchPolicy: 'network-only',
    notifyOnNetworkStatusChange: true,
    context: FRESH_READ,
  });
  const rows = list.data?.supportRequests ?? [];

  const send = async (id: string | null, input: Record<string, unknown>, done: string) => {
    const saved = await run(SAVE_SUPPORT_REQUEST, id ? { id, input } : { input }, done);
    if (saved) void list.refetch();
    return saved !== null;
  };

  const saveDraft = (draft: RequestDraft) => {
    const id = editing?.request?.id ?? null;
    return send(id, requestInput(draft), id ? 'Request updated' : 'Request logged');
  };

  const remove = async (r: SupportRequest) => {
    if (!(await confirmDelete(`Delete "${r.title}"?`))) return;
    const done = await run(DELETE_SUPPORT_REQUEST, { id: r.id }, 'Request deleted');
    if (done) void list.refetch();
  };

  const columns: KitColumn<SupportRequest>[] = [
    {
      head: 'Request',
      cell: (r) => (
        <div className={styles.stack}>
          <strong>{r.title}</strong>
          <span className={styles.sub}>{requestSubline(r, enumLabel)}</span>
        </div>
      ),
    },
    {
      head: 'Priority',
      cell: (r) => <KitBadge tone={priorityTone(r.priority)}>{enumLabel(r.priority)}</KitBadge>,
    },
    { head: 'Given to', cell: (r) => r.assignedTo?.name ?? 'Nobody yet' },
    {
      head: 'Status',
      cell: (r) => <KitBadge tone={requestStatusTone(r.status)}>{enumLabel(r.status)}</KitBadge>,
    },
    { head: 'Logged', cell: (r) => formatDate(r.createdAt) },
    {
      head: '',
      cell: (r) => (
        <div className={styles.chips} aria-label={`Actions for ${r.title}`} role="group">
          {canStart(r) ? (
            <KitButton
              kind="ghost"
              onClick={() => void send(r.id, { status: 'IN_PROGRESS' }, 'Started')}
            >
              <Play size={14} aria-hidden /> Start
            </KitButton>
          ) : null}
          {canFinish(r) ? (
            <KitButton
              kind="ghost"
              onClick={() => void send(r.id, { status: 'DONE' }, 'Marked done')}
            >
              <Check size={14} aria-hidden /> Done
            </KitButton>
          ) : null}
          <KitButton kind="ghost" onClick={() => setViewing(r)}>
            <Eye size={14} aria-hidden /> View
          </KitButton>
          <KitButton kind="ghost" onClick={() => setEditing({ request: r })}>
            <Pencil size={14} aria-hidden /> Edit
          </KitButton>
          <KitButton kind="ghost" onClick={() => void remove(r)}>
            <Trash2 size={14} aria-hidden /> Delete
          </KitButton>
        </div>
      ),
    },
  ];

  return (
    <KitPage
      title="General Support"
      hint="Repairs, supplies, set-ups and errands for the support staff. Needs an internet connection."
      actions={
        <KitButton onClick={() => setEditing({ request: null })}>
          <Plus size={16} aria-hidden /> Log a request
        </KitButton>
      }
    >
      <div className={styles.stack}>
        <KitTabs tabs={REQUEST_TABS} value={tab} onChange={setTab} />
        <KitTable
          columns={columns}
          rows={rows}
          state={{ loading: list.loading, error: list.error }}
          empty="No requests here."
        />
      </div>
      {editing ? (
        <SupportRequestForm
          request={editing.request}
          onSave={saveDraft}
          onClose={() => setEditing(null)}
        />
      ) : null}
      {viewing ? <SupportRequestView request={viewing} onClose={() => setViewing(null)} /> : null}
    </KitPage>
  );
}
