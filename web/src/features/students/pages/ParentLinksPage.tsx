// "Parent Links": the school approves or rejects parents' requests to see a student, and links
// a parent (an existing account or a new one) to a student itself. Everything here is on the
// server; nothing is kept or queued on this computer.
import { useApolloClient, useQuery } from '@apollo/client';
import { useState } from 'react';
import {
  CREATE_PARENT,
  CREATE_PARENT_STUDENT_LINK,
  GET_PARENTS,
  REJECT_PARENT_STUDENT_LINK,
  VERIFY_PARENT_STUDENT_LINK,
} from '../api/parentDocuments';
import { GET_PARENT_STUDENT_LINKS } from '@/sync/operations/parentDocuments';
import { mutateOrThrow } from '@/ui/data/serverCall';
import { failureText } from '@/ui/failureText';
import { JoinCodeCard } from '@/ui/joinCode/JoinCodeCard';
import {
  KitBadge,
  KitButton,
  KitField,
  KitInput,
  KitModal,
  KitPage,
  KitRow,
  KitSelect,
  KitTabs,
  useNotify,
} from '@/ui/kit';
import { fullName, nameText } from '@tvh/common/naming/personName';
import { withDetail } from '@tvh/common/naming/textCase';
import { LocalStudentPicker, type PickedStudent } from '@/ui/students';
import { DetailBlock } from '../components/StudentDetailParts';
import type {
  CreateParentStudentLinkVariables,
  GetParentStudentLinksAnswer,
  GetParentsAnswer,
} from '@/sync/answers.generated';
import styles from './ParentLinksPage.module.css';

type Parent = Pick<GetParentsAnswer['parents'][number], 'id' | 'name'>;
type Link = GetParentStudentLinksAnswer['parentStudentLinks'][number];
type Relationship = CreateParentStudentLinkVariables['relationship'];

export const RELATIONSHIPS = [
  ['MOTHER', 'Mother'],
  ['FATHER', 'Father'],
  ['GUARDIAN', 'Guardian'],
  ['OTHER', 'Other'],
] as const satisfies ReadonlyArray<readonly [Relationship, string]>;

/** The name on the link, else the parent list's, else "Unknown parent". */
export function parentNameOf(
  link: { id: string; parent?: { id: string | null; name?: string | null } | null },
  parents: readonly Parent[],
): string {
  const own = link.parent?.name?.trim();
  if (own) return own;
  const listed = parents.find((p) => p.id === link.parent?.id)?.name?.trim();
  return listed || 'Unknown parent';
}

type Mode = 'existing' | 'new';

export function ParentLinksPage() {
  const client = useApolloClient();
  const notify = useNotify();
  const links = useQuery(GET_PARENT_STUDENT_LINKS, {
    variables: {},
    fetchPolicy: 'cache-and-network',
  });
  const parentList = useQuery(GET_PARENTS, {
    variables: { search: '' },
    fetchPolicy: 'cache-and-network',
  });
  const parents = parentList.data?.parents ?? [];
  const pending = (links.data?.parentStudentLinks ?? []).filter((l) => l.status === 'PENDING');
  const [working, setWorking] = useState<string | null>(null);
  const [rejecting, setRejecting] = useState<Link | null>(null);
  const [reason, setReason] = useState('');

  const [mode, setMode] = useState<Mode>('existing');
  const [parentId, setParentId] = useState('');
  const [newParent, setNewParent] = useState({ name: '', email: '', password: '', phone: '' });
  const [student, setStudent] = useState<PickedStudent | null>(null);
  const [relationship, setRelationship] = useState<Relationship>('GUARDIAN');
  const [linking, setLinking] = useState(false);

  const canLink =
    !!student &&
    !linking &&
    (mode === 'existing'
      ? !!parentId
      : newParent.name.trim() !== '' && newParent.email.trim() !== '' && newParent.password !== '');

  const approve = async (link: Link) => {
    setWorking(link.id);
    try {
      await mutateOrThrow(client, VERIFY_PARENT_STUDENT_LINK, { linkId: link.id });
      await links.refetch();
      notify('success', 'Link approved.');
    } catch (err) {
      notify('error', failureText(err, 'Failed to approve link.'));
    } finally {
      setWorking(null);
    }
  };

  const reject = async (link: Link, typed: string) => {
    setRejecting(null);
    setWorking(link.id);
    try {
      const trimmed = typed.trim();
      await mutateOrThrow(client, REJECT_PARENT_STUDENT_LINK, {
        linkId: link.id,
        ...(trimmed ? { reason: trimmed } : {}),
      });
      await links.refetch();
      notify('success', 'Link rejected.');
    } catch (err) {
      notify('error', failureText(err, 'Failed to reject link.'));
    } finally {
      setWorking(null);
    }
  };

  const createLink = async () => {
    if (!student) return;
    setLinking(true);
    try {
      let chosen = parentId;
      if (mode === 'new') {
        try {
          const made = await mutateOrThrow(client, CREATE_PARENT, {
            input: {
              name: newParent.name.trim(),
              email: newParent.email.trim(),
              password: newParent.password,
              phone: newParent.phone.trim(),
            },
          });
          chosen = made.createParent.id;
          await parentList.refetch();
          notify('success', 'Parent account created.');
        } catch (err) {
          notify('error', failureText(err, 'Failed to create parent account.'));
          return;
        }
      }
      try {
        await mutateOrThrow(client, CREATE_PARENT_STUDENT_LINK, {
          parentId: chosen,
          studentId: student.id,
          relationship,
        });
        await links.refetch();
        notify('success', 'Parent linked — access is active immediately.');
        setParentId('');
        setNewParent({ name: '', email: '', password: '', phone: '' });
        setStudent(null);
      } catch (err) {
        notify('error', failureText(err, 'Failed to create link.'));
      }
    } finally {
      setLinking(false);
    }
  };

  return (
    <KitPage
      title="Parent Links"
      hint="Review parent access requests and link parent accounts to students"
    >
      <JoinCodeCard who="parents" />
      <DetailBlock
        title={pending.length ? `Pending requests (${pending.length})` : 'Pending requests'}
      >
        {pending.length === 0 ? (
          <p className={styles.muted}>{links.loading ? 'Loading…' : 'No pending requests.'}</p>
        ) : (
          <ul className={styles.requests}>
            {pending.map((link) => (
              <li key={link.id} className={styles.request}>
                <div className={styles.requestText}>
                  <span className={styles.requestHead}>
                    <strong>{parentNameOf(link, parents)}</strong>
                    <KitBadge tone="warn">Pending</KitBadge>
                  </span>
                  <span className={styles.muted}>{link.parent?.email ?? ''}</span>
                  <span>{`→ ${withDetail(fullName(link.student), link.student?.studentId)}`}</span>
                  <span className={styles.muted}>
                    {RELATIONSHIPS.find(([v]) => v === link.relationship)?.[1] ??
                      link.relationship ??
                      ''}
                  </span>
                </div>
                <div className={styles.requestActions}>
                  <KitButton busy={working === link.id} onClick={() => void approve(link)}>
                    Approve
                  </KitButton>
                  <KitButton
                    kind="ghost"
                    disabled={working === link.id}
                    onClick={() => {
                      setReason('');
                      setRejecting(link);
                    }}
                  >
                    Reject
                  </KitButton>
                </div>
              </li>
            ))}
          </ul>
        )}
      </DetailBlock>
      <DetailBlock title="Link a parent to a student">
        <KitTabs<Mode>
          tabs={[
            ['existing', 'Existing parent'],
            ['new', 'New parent account'],
          ]}
          value={mode}
          onChange={setMode}
        />
        {mode === 'existing' ? (
          <KitField label="Parent">
            <KitSelect
              value={parentId}
              placeholder="— select a parent —"
              options={parents.map((p) => [p.id, withDetail(nameText(p.name), p.email)] as const)}
              onChange={(e) => setParentId(e.target.value)}
            />
          </KitField>
        ) : (
          <KitRow>
            <KitField label="Name *">
              <KitInput
                value={newParent.name}
                onChange={(e) => setNewParent((p) => ({ ...p, name: e.target.value }))}
              />
            </KitField>
            <KitField label="Email *">
              <KitInput
                type="email"
                value={newParent.email}
                onChange={(e) => setNewParent((p) => ({ ...p, email: e.target.value }))}
              />
            </KitField>
            <KitField
              label="Temporary password *"
              hint="Parent should change this after first login"
            >
              <KitInput
                type="password"
                autoComplete="new-password"
                value={newParent.password}
                onChange={(e) => setNewParent((p) => ({ ...p, password: e.target.value }))}
              />
            </KitField>
            <KitField label="Phone">
              <KitInput
                type="tel"
                value={newParent.phone}
                onChange={(e) => setNewParent((p) => ({ ...p, phone: e.target.value }))}
              />
            </KitField>
          </KitRow>
        )}
        <KitRow>
          <LocalStudentPicker value={student} onChange={setStudent} />
          <KitField label="Relationship">
            <KitSelect
              value={relationship}
              options={RELATIONSHIPS}
              onChange={(e) =>
                setRelationship(
                  RELATIONSHIPS.find(([v]) => v === e.target.value)?.[0] ?? 'GUARDIAN',
                )
              }
            />
          </KitField>
        </KitRow>
        <div className={styles.submit}>
          <KitButton disabled={!canLink} onClick={() => void createLink()}>
            {linking ? 'Linking…' : 'Create Link'}
          </KitButton>
        </div>
      </DetailBlock>
      {rejecting ? (
        <KitModal
          title="Reject this request?"
          onClose={() => setRejecting(null)}
          onSave={() => void reject(rejecting, reason)}
          saveLabel="Reject"
        >
          <KitField label="Reason for rejecting (optional):">
            <KitInput
              value={reason}
              placeholder="Reason"
              onChange={(e) => setReason(e.target.value)}
            />
          </KitField>
        </KitModal>
      ) : null}
    </KitPage>
  );
}
