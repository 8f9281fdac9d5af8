// The school's policies: rich text or an uploaded PDF, filed under the server's categories.
import { counted } from '@tvh/common/naming/counted';
import { useApolloClient } from '@apollo/client';
import { FileText, X } from 'lucide-react';
import { useMemo, useRef, useState } from 'react';
import { CREATE_POLICY, DELETE_POLICY, UPDATE_POLICY } from '../api/communityDocuments';
import { useOptionalSyncEngine } from '@/ui/data/engineAccess';
import { useIsOnline } from '@/ui/data/onlineFlag';
import { mutateOrThrow } from '@/ui/data/serverCall';
import { useFetchWhenEmpty } from '@/ui/data/useFetchWhenEmpty';
import { useLoadFromDB } from '@/ui/data/useLoadFromDB';
import { useOfflineSave } from '@/ui/data/useOfflineSave';
import { postToServer } from '@/ui/images/postToServer';
import {
  KitBadge,
  KitButton,
  KitField,
  KitInput,
  KitModal,
  KitPage,
  KitSelect,
  useNotify,
  useSchoolId,
} from '@/ui/kit';
import { RichTextEditor } from '@/ui/richtext';
import { usePolicyCategories, type PolicyCategory } from '../hooks/usePolicyCategories';
import {
  canSavePolicy,
  categoryLabel,
  pdfRefusal,
  policyInput,
  sortOrderOf,
  type PolicyDraft,
} from '../model/policyRules';
import {
  EditDeleteButtons,
  EmptyList,
  PendingMark,
  SearchAndCategory,
  SyncNowButton,
} from '../components/ListControls';
import layout from '../components/communityLayout.module.css';
import styles from './PolicyPages.module.css';

type Row = Record<string, unknown>;

export interface Policy {
  id: string;
  title?: string | null;
  category?: string | null;
  contentType?: string | null;
  bodyHtml?: string | null;
  pdfUrl?: string | null;
  pdfFileName?: string | null;
  isPublished?: number | boolean | null;
  createdAt?: string | null;
  _dirty?: number | boolean;
  _deleted?: number | boolean;
  [key: string]: unknown;
}

const published = (p: Policy) => p.isPublished !== 0 && p.isPublished !== false;

export function PoliciesPage({ now = () => new Date() }: { now?: () => Date }) {
  const client = useApolloClient();
  const online = useIsOnline();
  const engine = useOptionalSyncEngine();
  const school = useSchoolId('admin');
  const list = useLoadFromDB<Policy>({ store: 'policies', pageSize: 500 });
  useFetchWhenEmpty('policies', { schoolId: school }, list);
  const cats = usePolicyCategories();
  const { save, removeRecord } = useOfflineSave({ store: 'policies', reload: list.reload });
  const [search, setSearch] = useState('');
  const [category, setCategory] = useState('');
  const [form, setForm] = useState<{ policy: Policy | null } | null>(null);
  const [deleting, setDeleting] = useState<Policy | null>(null);

  const rows = useMemo(() => {
    const needle = search.trim().toLowerCase();
    return list.items
      .filter((p) => !p._deleted)
      .filter(
        (p) =>
          !needle ||
          String(p.title ?? '')
            .toLowerCase()
            .includes(needle),
      )
      .filter((p) => !category || p.category === category)
      .sort(
        (a, b) =>
          String(a.category ?? '').localeCompare(String(b.category ?? '')) ||
          sortOrderOf(a) - sortOrderOf(b),
      );
  }, [list.items, search, category]);

  async function sync() {
    try {
      await engine?.syncOne('policies');
      await list.reload();
    } catch (err) {
      console.error('[PolicyManager] sync failed:', err);
    }
  }

  async function remove(p: Policy) {
    const done = await removeRecord({
      id: p.id,
      mutate: () => mutateOrThrow(client, DELETE_POLICY, { id: p.id }).then((data) => ({ data })),
      successMessage: 'Policy removed',
    });
    if (done) setDeleting(null);
  }

  const count = rows.length;
  return (
    <KitPage
      title="Policies"
      hint={`${counted(count, 'policy', 'policies')}${category ? ` in ${category}` : ''}`}
      actions={
        <>
          <SyncNowButton online={online} onSync={() => void sync()} />
          <KitButton onClick={() => setForm({ policy: null })}>New Policy</KitButton>
        </>
      }
    >
      <SearchAndCategory
        noun="policies"
        search={search}
        onSearch={setSearch}
        category={category}
        options={cats.categories.map((c) => [c.name, categoryLabel(c)] as const)}
        onCategory={setCategory}
      />
      {rows.length === 0 ? (
        <EmptyList
          ready={list.firstReadDone}
          empty="No policies yet — create one to get started."
          loading="Loading policies…"
        />
      ) : (
        <ul className={layout.rows} aria-label="Policies">
          {rows.map((p) => (
            <li key={p.id} className={published(p) ? layout.row : `${layout.row} ${layout.muted}`}>
              <FileText size={18} aria-hidden="true" />
              <span className={styles.name}>
                {p.title}
                <PendingMark pending={p._dirty} />
              </span>
              <span className={styles.meta}>{p.category}</span>
              <KitBadge tone="info">{p.contentType === 'PDF' ? 'PDF' : 'Rich text'}</KitBadge>
              <KitBadge tone={published(p) ? 'ok' : 'muted'}>
                {published(p) ? 'Published' : 'Draft'}
              </KitBadge>
              <span className={layout.rowActions}>
                <EditDeleteButtons
                  onEdit={() => setForm({ policy: p })}
                  onDelete={() => setDeleting(p)}
                />
              </span>
            </li>
          ))}
        </ul>
      )}
      {form ? (
        <PolicyForm
          policy={form.policy}
          school={school}
          categories={cats.categories}
          now={now}
          save={save}
          onSaved={() => setForm(null)}
          onClose={() => setForm(null)}
        />
      ) : null}
      {deleting ? (
        <KitModal
          title={`Delete "${deleting.title ?? ''}"?`}
          onClose={() => setDeleting(null)}
          onSave={() => void remove(deleting)}
          saveLabel="Delete Policy"
        >
          <p>
            This removes the policy for every client that reads it (staff, parent, and student
            mobile). This cannot be undone.
          </p>
        </KitModal>
      ) : null}
    </KitPage>
  );
}

function PolicyForm({
  policy,
  school,
  categories,
  now,
  save,
  onSaved,
  onClose,
}: {
  policy: Policy | null;
  school: string | null;
  categories: PolicyCategory[];
  now(): Date;
  save: ReturnType<typeof useOfflineSave>['save'];
  onSaved(): void;
  onClose(): void;
}) {
  const client = useApolloClient();
  const [draft, setDraft] = useState<PolicyDraft>({
    title: String(policy?.title ?? ''),
    category: String(policy?.category ?? ''),
    contentType: policy?.contentType === 'PDF' ? 'PDF' : 'TEXT',
    bodyHtml: String(policy?.bodyHtml ?? ''),
    pdfUrl: String(policy?.pdfUrl ?? ''),
    pdfFileName: String(policy?.pdfFileName ?? ''),
    isPublished: policy ? published(policy) : true,
    order: policy ? String(sortOrderOf(policy)) : '',
  });
  const [saving, setSaving] = useState(false);
  const set = (patch: Partial<PolicyDraft>) => setDraft((d) => ({ ...d, ...patch }));

  async function submit() {
    if (!canSavePolicy(draft)) return;
    const input = policyInput(draft);
    const field = policy ? 'updatePolicy' : 'createPolicy';
    const stamp = now().toISOString();
    setSaving(true);
    const result = await save({
      mutate: () =>
        mutateOrThrow(client, policy ? UPDATE_POLICY : CREATE_POLICY, {
          input: policy ? { id: policy.id, ...input } : input,
        }).then((data) => ({ data })),
      pickRecord: (data) => {
        const rec = data[field] as Row | undefined;
        return rec ? { ...rec, __typename: undefined } : null;
      },
      localRecord: {
        id: policy?.id ?? `local_${now().getTime()}`,
        school,
        ...input,
        createdAt: policy?.createdAt ?? stamp,
        updatedAt: stamp,
      },
      successMessage: policy ? 'Policy updated' : 'Policy created',
    });
    setSaving(false);
    if (result !== false) onSaved();
  }

  return (
    <KitModal
      title={policy ? 'Edit Policy' : 'New Policy'}
      onClose={onClose}
      onSave={() => void submit()}
      saving={saving}
      canSave={canSavePolicy(draft)}
      saveLabel={policy ? 'Save Changes' : 'Create Policy'}
    >
      <div className={styles.form}>
        <KitField label="Title *">
          <KitInput
            placeholder="e.g. Code of Conduct"
            value={draft.title}
            onChange={(e) => set({ title: e.target.value })}
          />
        </KitField>
        <div className={styles.pair}>
          <KitField label="Category *">
            {categories.length ? (
              <KitSelect
                value={draft.category}
                placeholder="Select a category"
                options={categories.map((c) => [c.name, categoryLabel(c)] as const)}
                onChange={(e) => set({ category: e.target.value })}
              />
            ) : (
              <p className={layout.hint}>
                No categories yet — add one from the Categories tab first.
              </p>
            )}
          </KitField>
          <KitField label="Order">
            <KitInput
              type="number"
              step={1}
              value={draft.order}
              onChange={(e) => set({ order: e.target.value })}
            />
          </KitField>
        </div>
        <KitField label="Content">
          <KitSelect
            value={draft.contentType}
            options={[
              ['TEXT', 'Rich text'],
              ['PDF', 'PDF upload'],
            ]}
            onChange={(e) => set({ contentType: e.target.value as PolicyDraft['contentType'] })}
          />
        </KitField>
        {draft.contentType === 'TEXT' ? (
          <RichTextEditor
            state={draft.bodyHtml}
            onChange={(html) => set({ bodyHtml: html })}
            placeholder="Write the policy text here..."
          />
        ) : (
          <PdfDropZone
            url={draft.pdfUrl}
            fileName={draft.pdfFileName}
            onUploaded={(pdfUrl, pdfFileName) => set({ pdfUrl, pdfFileName })}
            onRemoved={() => set({ pdfUrl: '', pdfFileName: '' })}
          />
        )}
        <label className={layout.check}>
          <input
            type="checkbox"
            checked={draft.isPublished}
            onChange={(e) => set({ isPublished: e.target.checked })}
          />
          Published (visible to students, staff, and parents)
        </label>
      </div>
    </KitModal>
  );
}

export function PdfDropZone({
  url,
  fileName,
  onUploaded,
  onRemoved,
}: {
  url: string;
  fileName: string;
  onUploaded(url: string, fileName: string): void;
  onRemoved(): void;
}) {
  const online = useIsOnline();
  const notify = useNotify();
  const input = useRef<HTMLInputElement>(null);
  const [uploading, setUploading] = useState(false);
  const [error, setError] = useState('');

  async function upload(file: File) {
    const refusal = pdfRefusal(file);
    if (refusal) {
      setError(refusal);
      notify('error', refusal);
      return;
    }
    setError('');
    setUploading(true);
    const reply = await postToServer({ pdf: file }, '/policy-pdf');
    setUploading(false);
    const ok =
      !(reply instanceof Error) && reply.ok && typeof reply.link === 'string' && reply.link;
    if (!ok) {
      const message =
        !(reply instanceof Error) && typeof reply.message === 'string' && reply.message
          ? reply.message
          : 'Could not upload PDF';
      setError(message);
      notify('error', message);
      return;
    }
    const name = typeof reply.fileName === 'string' && reply.fileName ? reply.fileName : file.name;
    onUploaded(String(reply.link), name);
  }

  if (url)
    return (
      <div className={styles.pdfFile}>
        <FileText size={18} aria-hidden="true" />
        <span>{fileName || 'policy.pdf'}</span>
        <a href={url} target="_blank" rel="noreferrer">
          Open
        </a>
        <KitButton kind="ghost" aria-label="Remove PDF" onClick={onRemoved}>
          <X size={16} aria-hidden="true" />
        </KitButton>
      </div>
    );
  return (
    <div className={online ? styles.dropZone : `${styles.dropZone} ${layout.muted}`}>
      {online ? (
        <>
          <KitButton
            kind="ghost"
            busy={uploading}
            onClick={() => input.current?.click()}
            busyLabel="Uploading…"
          >
            Choose a PDF
          </KitButton>
          <span className={layout.hint}>Up to 10MB</span>
          <input
            ref={input}
            type="file"
            aria-label="Policy PDF"
            accept="application/pdf,.pdf"
            hidden
            onChange={(e) => {
              const file = e.target.files?.[0];
              e.target.value = '';
              if (file) void upload(file);
            }}
          />
        </>
      ) : (
        <span>PDF upload needs a connection — you&apos;re offline right now.</span>
      )}
      {error ? (
        <p className={styles.error} role="alert">
          {error}
        </p>
      ) : null}
    </div>
  );
}
