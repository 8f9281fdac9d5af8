// One post opened from the list (or a link): read afresh from the server, since another
// school's public post is not in this school's list.
import { useApolloClient } from '@apollo/client';
import { ExternalLink, Pencil } from 'lucide-react';
import { useEffect, useState } from 'react';
import { useNavigate } from 'react-router-dom';
import { GET_SOCIAL_POST } from '../api/socialDocuments';
import { Spinner } from '@/ui/components/Spinner';
import { queryOrThrow } from '@/ui/data/serverCall';
import { KitButton, KitModal } from '@/ui/kit';
import { PostMarks } from './SocialPostCard';
import {
  canEditPost,
  postDates,
  postTypeLabel,
  reactionsText,
  updateLine,
  voteSessionLine,
  type SocialPost,
} from './socialPostRules';
import styles from './social.module.css';

type Read = { state: 'loading' } | { state: 'done'; post: SocialPost | null };

function useSocialPost(id: string, round: number): Read {
  const client = useApolloClient();
  const [read, setRead] = useState<Read>({ state: 'loading' });
  useEffect(() => {
    let live = true;
    setRead({ state: 'loading' });
    queryOrThrow(client, GET_SOCIAL_POST, { id })
      .then((d) => live && setRead({ state: 'done', post: d.socialPost ?? null }))
      .catch(() => live && setRead({ state: 'done', post: null }));
    return () => {
      live = false;
    };
  }, [client, id, round]);
  return read;
}

export function SocialPostDetail({
  id,
  schoolId,
  round,
  onEdit,
  onClose,
}: {
  id: string;
  schoolId: string | null;
  /** Raised after a change, so the open post is read again. */
  round: number;
  onEdit: (post: SocialPost) => void;
  onClose: () => void;
}) {
  const navigate = useNavigate();
  const read = useSocialPost(id, round);
  const post = read.state === 'done' ? read.post : null;

  if (read.state === 'loading')
    return (
      <KitModal title="Post" onClose={onClose}>
        <Spinner />
      </KitModal>
    );
  if (!post)
    return (
      <KitModal title="Post not found" onClose={onClose}>
        <p>
          This post could not be loaded. It may have been deleted or unpublished, or you may be
          offline.
        </p>
      </KitModal>
    );

  // A meet's post names it; a post whose meet reference names no meet has nothing to open.
  const meetId = post.school?.id === schoolId ? (post.sportsMeet?.id ?? null) : null;
  return (
    <KitModal
      title={
        <span className={styles.detailTitle}>
          {post.title} <PostMarks post={post} />
        </span>
      }
      onClose={onClose}
    >
      <div className={styles.detail}>
        <div className={styles.detailActions}>
          {canEditPost(post, schoolId) ? (
            <KitButton kind="ghost" onClick={() => onEdit(post)}>
              <Pencil size={14} aria-hidden /> Edit
            </KitButton>
          ) : null}
          {meetId ? (
            <KitButton kind="ghost" onClick={() => navigate(`/admin/sports/${meetId}`)}>
              <ExternalLink size={14} aria-hidden /> Open the sports meet
            </KitButton>
          ) : null}
        </div>
        {post.coverImage ? (
          <img className={styles.cover} src={post.coverImage} alt={`Cover of ${post.title}`} />
        ) : null}
        {post.description ? <p className={styles.description}>{post.description}</p> : null}
        <dl className={styles.details}>
          <dt>School</dt>
          <dd>{post.school?.name ?? ''}</dd>
          <dt>Type</dt>
          <dd>{postTypeLabel(post)}</dd>
          <dt>Dates</dt>
          <dd>{postDates(post)}</dd>
          {post.location ? (
            <>
              <dt>Location</dt>
              <dd>{post.location}</dd>
            </>
          ) : null}
          <dt>Reactions</dt>
          <dd>{reactionsText(post)}</dd>
        </dl>
        {post.voteSessions?.length ? (
          <ul className={styles.votes} aria-label="Votes">
            {post.voteSessions.map((v) => (
              <li key={v.id}>{voteSessionLine(v)}</li>
            ))}
          </ul>
        ) : null}
        <section aria-label="Photo updates">
          <h3 className={styles.subhead}>Photo updates</h3>
          {post.updates?.length ? (
            <ul className={styles.updates}>
              {post.updates.map((u) => (
                <li key={u.id}>
                  {u.media ? <img src={u.media} alt={u.caption ?? 'Photo update'} /> : null}
                  <span>{updateLine(u)}</span>
                </li>
              ))}
            </ul>
          ) : (
            <p className={styles.muted}>No photo updates yet.</p>
          )}
        </section>
      </div>
    </KitModal>
  );
}
