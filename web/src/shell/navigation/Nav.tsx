// A sidebar link. It never follows itself: the click navigates (clearing the status line) or runs
// the given action, so a link can also open a dialog.
import type { MouseEvent, ReactNode } from 'react';
import { useHref, useLocation, useNavigate } from 'react-router-dom';
import { resetNotification, useAppDispatch } from '../../ui/store';

export interface NavProps {
  to: string | number;
  /** SVG path of the icon. */
  path?: string;
  /** The label shown on hover. */
  text?: string;
  className?: string;
  linkClassName?: string;
  activeClassName?: string;
  onClick?: () => void;
  hideActive?: boolean;
  /** The link is also marked on every screen under this path (its section's pages). */
  activeUnder?: string;
  children?: ReactNode;
}

function isUnder(pathname: string, base: string | undefined): boolean {
  return !!base && (pathname === base || pathname.startsWith(`${base}/`));
}

export function Nav({
  to,
  path,
  text,
  className,
  linkClassName,
  activeClassName,
  onClick,
  hideActive,
  activeUnder,
  children,
}: NavProps) {
  const navigate = useNavigate();
  const dispatch = useAppDispatch();
  const { pathname } = useLocation();
  const href = useHref(typeof to === 'number' ? '.' : to);
  const active =
    !hideActive && typeof to === 'string' && (pathname === href || isUnder(pathname, activeUnder));

  function open(event: MouseEvent) {
    event.preventDefault();
    if (onClick) return onClick();
    if (typeof to === 'number') navigate(to);
    else navigate(to);
    dispatch(resetNotification());
  }

  return (
    <div className={className}>
      <a
        href={href}
        className={[linkClassName, active ? activeClassName : null].filter(Boolean).join(' ')}
        aria-current={active ? 'page' : undefined}
        title={text}
        onClick={open}
      >
        {path ? (
          <svg viewBox="0 0 24 24" aria-hidden="true" width="20" height="20">
            <path d={path} />
          </svg>
        ) : null}
        {children ?? text}
      </a>
    </div>
  );
}
