// One post in the list: what followers see of it, and the school's actions on it.
import { Pencil, Send, Trash2 } from 'lucide-react';
import { KitBadge, KitButton } from '@/ui/kit';
import { enumLabel } from '@tvh/common/naming/textCase';
import { formatDate } from '@tvh/common/dates/formatDate';
import { postTypeLabel, reactionsText, sessionTitle, type SocialPost } from './socialPostRules';
import styles from './social.module.css';

export interface PostCardActions {
  open: (post: SocialPost) => void;
  edit: (post: SocialPost) => void;
  remove: (post: SocialPost) => void;
  publish: (post: SocialPost) => void;
  addUpdate: (post: SocialPost) => void;
}

export function PostMarks({ post }: { post: SocialPost }) {
  return (
    <>
      {post.status ? <KitBadge>{enumLabel(post.status)}</KitBadge> : null}
      {post.isBoosted ? <KitBadge tone="warn">★ Boosted</KitBadge> : null}
      {post.isPublished ? null : <KitBadge tone="info">Draft</KitBadge>}
    </>
  );
}

export function SocialPostCard({ post, actions }: { post: SocialPost; actions: PostCardActions }) {
  return (
    <article className={styles.card} aria-label={post.title}>
      <header className={styles.cardHead}>
        <button
          type="button"
          className={styles.titleLink}
          title="View post"
          onClick={() => actions.open(post)}
        >
          {post.title}
        </button>
        <PostMarks post={post} />
        <span className={styles.spacer} />
        <KitButton kind="ghost" onClick={() => actions.edit(post)}>
          <Pencil size={14} aria-hidden /> Edit
        </KitButton>
        <KitButton kind="danger" onClick={() => actions.remove(post)}>
          <Trash2 size={14} aria-hidden /> Delete
        </KitButton>
      </header>
      {post.description ? <p className={styles.description}>{post.description}</p> : null}
      <p className={styles.facts}>
        <span>{postTypeLabel(post)}</span>
        <span>{formatDate(post.startDate)}</span>
        {post.location ? <span>⌖ {post.location}</span> : null}
        <span>{reactionsText(post)}</span>
      </p>
      {post.voteSessions?.length ? (
        <p className={styles.chips}>
          {post.voteSessions.map((v) => (
            <KitBadge key={v.id}>{`${sessionTitle(v)} · ${v.status ?? ''}`}</KitBadge>
          ))}
        </p>
      ) : null}
      <footer className={styles.cardFoot}>
        {post.isPublished ? null : (
          <KitButton onClick={() => actions.publish(post)}>
            <Send size={14} aria-hidden /> Publish
          </KitButton>
        )}
        <KitButton kind="ghost" onClick={() => actions.addUpdate(post)}>
          + Add Photo Update
        </KitButton>
      </footer>
    </article>
  );
}
