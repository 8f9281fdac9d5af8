// An event's picture: a link as it is, or one kept on this computer until it can be uploaded.
import { useEffect, useState } from 'react';
import { isOfflineImageRef, offlineImages } from '@/ui/images';

export function EventImage({ src, className }: { src: unknown; className?: string }) {
  const ref = typeof src === 'string' ? src : '';
  const offline = isOfflineImageRef(ref);
  const [local, setLocal] = useState<string | null>(null);

  useEffect(() => {
    if (!offline) return;
    let url: string | null = null;
    let live = true;
    void offlineImages.get(ref).then((record) => {
      if (!live || !record) return;
      url = URL.createObjectURL(record.blob);
      setLocal(url);
    });
    return () => {
      live = false;
      if (url) URL.revokeObjectURL(url);
      setLocal(null);
    };
  }, [ref, offline]);

  const shown = offline ? local : ref;
  return shown ? <img className={className} src={shown} alt="" /> : null;
}
