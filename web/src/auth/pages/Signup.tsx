import { Outlet, useLocation, useNavigate } from 'react-router-dom';
import { AuthFrame } from '../components/AuthFrame';
import { RoleChooser } from '../components/RoleChooser';

const CHOICES = [
  { value: 'teacher', label: 'Teacher' },
  { value: 'non-teaching', label: 'Non-Teaching Staff' },
  { value: 'admin', label: 'Admin' },
];

/** The frame of the staff sign-up routes; an administrator signs up from the sign-in form. */
export function Signup() {
  const navigate = useNavigate();
  const last = useLocation().pathname.split('/').filter(Boolean).at(-1) ?? 'signup';
  const current = last === 'signup' ? 'admin' : last;
  return (
    <AuthFrame>
      <Outlet />
      <RoleChooser
        current={current}
        prompt="Signup as"
        choices={CHOICES}
        onChoose={(value) => navigate(value === 'admin' ? '/login/admin' : `/signup/${value}`)}
      />
    </AuthFrame>
  );
}
