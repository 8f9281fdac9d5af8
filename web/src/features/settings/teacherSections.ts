// The teacher's settings page's sections: the sidebar lists them, and the cards stand, in this
// order.
import {
  CircleUser,
  FileText,
  HeartHandshake,
  Landmark,
  MapPin,
  RefreshCw,
  ShieldCheck,
  Signature,
  SlidersHorizontal,
  UserRound,
} from 'lucide-react';
import type { SettingsSection } from './sections';

export const TEACHER_SECTIONS: readonly SettingsSection[] = [
  { id: 'profile', label: 'Profile', icon: UserRound },
  { id: 'personal', label: 'Personal Info', icon: MapPin },
  { id: 'emergency', label: 'Emergency Contact', icon: HeartHandshake },
  { id: 'bank', label: 'Bank Details', icon: Landmark },
  { id: 'documents', label: 'Documents', icon: FileText },
  { id: 'signature', label: 'Signature', icon: Signature },
  { id: 'security', label: 'Security', icon: ShieldCheck },
  { id: 'app', label: 'App Preferences', icon: SlidersHorizontal },
  { id: 'sync', label: 'Sync & Data', icon: RefreshCw },
  { id: 'account', label: 'Account', icon: CircleUser },
];
